// BigInt to and from decimal text, nine digits (one limb's worth below 10^9) at a time.
#include <charconv>

#include "magnitude.hpp"
#include "reference/big_int.hpp"

namespace reference {

namespace {

constexpr std::uint32_t nine_digits = 1'000'000'000;

bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

}  // namespace

std::optional<BigInt> BigInt::from_decimal(std::string_view text) {
  const bool negative = !text.empty() && text.front() == '-';
  if (negative || (!text.empty() && text.front() == '+')) text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  magnitude::Limbs limbs;
  // The first group takes the odd digits, so that every later group is nine.
  std::size_t group = text.size() % 9 == 0 ? 9 : text.size() % 9;
  for (std::size_t start = 0; start < text.size(); start += group, group = 9) {
    Limb value = 0;
    Limb scale = 1;
    for (const char c : text.substr(start, group)) {
      if (!is_digit(c)) return std::nullopt;
      value = value * 10 + static_cast<Limb>(c - '0');
      scale *= 10;
    }
    magnitude::multiply_add_limb(limbs, scale, value);
  }
  return from_limbs(negative, std::move(limbs));
}

std::string BigInt::to_decimal() const {
  if (is_zero()) return "0";
  magnitude::Limbs rest = magnitude_;
  std::vector<Limb> groups;  // least significant first
  while (!rest.empty()) groups.push_back(magnitude::divide_by_limb(rest, nine_digits));

  std::string text = negative_ ? "-" : "";
  char buffer[10];
  const auto first = std::to_chars(buffer, buffer + sizeof buffer, groups.back());
  text.append(buffer, first.ptr);
  for (std::size_t i = groups.size() - 1; i-- > 0;) {
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, groups[i]).ptr;
    text.append(9 - static_cast<std::size_t>(end - buffer), '0');
    text.append(buffer, end);
  }
  return text;
}

}  // namespace reference
