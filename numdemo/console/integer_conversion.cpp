// The token of read_integer as a signed 32-bit value, cut to its low 16 bits.
#include "numdemo/integer_conversion.hpp"

namespace numdemo {

namespace {

// The value of a digit in the given base, or nothing.
std::optional<std::uint32_t> digit_value(char c, std::uint32_t base) {
  std::uint32_t value;
  if (c >= '0' && c <= '9') {
    value = static_cast<std::uint32_t>(c - '0');
  } else if (c >= 'A' && c <= 'F') {
    value = static_cast<std::uint32_t>(c - 'A' + 10);
  } else if (c >= 'a' && c <= 'f') {
    value = static_cast<std::uint32_t>(c - 'a' + 10);
  } else {
    return std::nullopt;
  }
  if (value >= base) return std::nullopt;
  return value;
}

}  // namespace

std::optional<std::int16_t> convert_integer_token(std::string_view token) {
  std::size_t i = 0;
  bool negative = false;
  if (i < token.size() && (token[i] == '+' || token[i] == '-')) {
    negative = token[i] == '-';
    ++i;
  }
  std::uint32_t base = 10;
  // A decimal magnitude stops at 2^31 - 1, a hexadecimal one at the full 32 bits.
  std::uint64_t limit = 0x7FFF'FFFF;
  if (i < token.size() && token[i] == '$') {
    base = 16;
    limit = 0xFFFF'FFFF;
    ++i;
  }
  if (i == token.size()) return std::nullopt;  // no digit after the sign or the "$"

  std::uint64_t magnitude = 0;
  for (; i < token.size(); ++i) {
    const std::optional<std::uint32_t> digit = digit_value(token[i], base);
    if (!digit) return std::nullopt;
    // Checked after every digit, so that the magnitude never exceeds 16 * 2^32.
    magnitude = magnitude * base + *digit;
    if (magnitude > limit) return std::nullopt;
  }

  auto bits = static_cast<std::uint32_t>(magnitude);
  if (negative) bits = ~bits + 1;
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(bits & 0xFFFF));
}

}  // namespace numdemo
