#include "numdemo/real6_hex.hpp"

#include <cstddef>
#include <cstdint>

namespace numdemo {

int hex_digit_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Written into a buffer and made a string once: appending to the string a digit at a time is a
// call that may throw while the string is alive, and in the web build every such call goes
// through the runtime's exception handling in JavaScript, a few microseconds for one value.
std::string hex_digits(Real6 value) {
  static constexpr char digits[] = "0123456789ABCDEF";
  const Real6::Bytes bytes = value.bytes();
  char text[2 * bytes.size()];
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    text[2 * i] = digits[bytes[i] >> 4];
    text[2 * i + 1] = digits[bytes[i] & 0xF];
  }
  return std::string(text, sizeof text);
}

std::optional<Real6> real6_from_hex(std::string_view digits) {
  Real6::Bytes bytes{};
  if (digits.size() != 2 * bytes.size()) return std::nullopt;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    const int nibble = hex_digit_value(digits[i]);
    if (nibble < 0) return std::nullopt;
    bytes[i / 2] = static_cast<std::uint8_t>((bytes[i / 2] << 4) | nibble);
  }
  return Real6::from_bytes(bytes);
}

}  // namespace numdemo
