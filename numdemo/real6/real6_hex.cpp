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

std::string hex_digits(Real6 value) {
  static constexpr char digits[] = "0123456789ABCDEF";
  std::string text;
  text.reserve(12);
  for (std::uint8_t byte : value.bytes()) {
    text += digits[byte >> 4];
    text += digits[byte & 0xF];
  }
  return text;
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
