#include "numdemo/real6_hex.hpp"

namespace numdemo {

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

}  // namespace numdemo
