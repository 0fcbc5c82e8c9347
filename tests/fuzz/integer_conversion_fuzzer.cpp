// The conversion of read_integer's token, on arbitrary bytes. A recogniser written here from the
// rules of a whole number decides whether the token is one, and computes its value exactly in
// 128 bits; the conversion must give the low 16 bits of that value, or nothing (the bad number
// that stops the program with 106) exactly when the token is no whole number in range.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "fuzz_check.hpp"
#include "numdemo/integer_conversion.hpp"

namespace {

using numdemo::fuzzing::quoted;

// The token's value as a signed 32-bit number, or nothing for a bad number:
//   an optional "+" or "-", then decimal digits or "$" and hexadecimal digits (either case), at
//   least one digit; a decimal magnitude of at most 2^31 - 1; a hexadecimal value of at most 32
//   bits, one of 2^31 or more being negative; "-" negates.
std::optional<__int128> whole_number(std::string_view token) {
  std::size_t i = 0;
  bool negative = false;
  if (i < token.size() && (token[i] == '+' || token[i] == '-')) negative = token[i++] == '-';
  const bool hexadecimal = i < token.size() && token[i] == '$';
  if (hexadecimal) ++i;
  if (i == token.size()) return std::nullopt;

  // Far beyond every limit the magnitude stops growing; the verdict is already bad then.
  constexpr __int128 saturated = __int128{1} << 64;
  __int128 magnitude = 0;
  for (; i < token.size(); ++i) {
    const char c = token[i];
    int digit;
    if (c >= '0' && c <= '9') {
      digit = c - '0';
    } else if (hexadecimal && c >= 'a' && c <= 'f') {
      digit = c - 'a' + 10;
    } else if (hexadecimal && c >= 'A' && c <= 'F') {
      digit = c - 'A' + 10;
    } else {
      return std::nullopt;
    }
    magnitude = magnitude * (hexadecimal ? 16 : 10) + digit;
    if (magnitude > saturated) magnitude = saturated;
  }

  __int128 value = magnitude;
  if (hexadecimal) {
    if (magnitude >= (__int128{1} << 32)) return std::nullopt;
    if (magnitude >= (__int128{1} << 31)) value -= __int128{1} << 32;
  } else if (magnitude > 0x7FFF'FFFF) {
    return std::nullopt;
  }
  if (negative) {
    value = -value;
    // Negating -2^31 in 32 bits gives -2^31 again.
    if (value == (__int128{1} << 31)) value = -value;
  }
  return value;
}

// The low 16 bits of an integer as a signed 16-bit number, by arithmetic on the value.
std::int16_t low_16_bits(__int128 value) {
  __int128 low = value % 65536;
  if (low < 0) low += 65536;
  if (low >= 32768) low -= 65536;
  return static_cast<std::int16_t>(low);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view token(reinterpret_cast<const char*>(data), size);
  const std::optional<std::int16_t> converted = numdemo::convert_integer_token(token);
  const std::optional<__int128> value = whole_number(token);
  FUZZ_CHECK(converted.has_value() == value.has_value(),
             "a bad number exactly when the token is no whole number in range", quoted(token),
             converted ? " was converted" : " was refused");
  if (value) {
    const std::int16_t expected = low_16_bits(*value);
    FUZZ_CHECK(*converted == expected, "the low 16 bits of the value", quoted(token), " gives ",
               *converted, ", expected ", expected);
  }
  return 0;
}
