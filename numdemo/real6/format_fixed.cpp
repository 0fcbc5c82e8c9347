// The fixed text form: sign, integer part and a given number of decimals.
#include <algorithm>
#include <cstdint>

#include "numdemo/real6_text.hpp"

namespace numdemo {

namespace {

// D_i as a character; places beyond D11 show 0.
char digit_at(const DecimalDigits& d, int i) {
  const auto index = static_cast<std::size_t>(i);
  return static_cast<char>('0' + (index < d.digits.size() ? d.digits[index] : 0));
}

}  // namespace

Text format_fixed(Real6 value, std::int16_t decimals) {
  const int places = std::clamp(static_cast<int>(decimals), 0, 11);
  DecimalDigits d = decimal_digits(value);
  // Round at the last place shown, but never past the eleventh significant digit. A value whose
  // leading digit lies beyond the last place shown (k < 0) becomes 0 without rounding.
  keep_digits(d, std::min(places + d.exponent + 1, 11));

  Text text;
  // The sign bit alone decides: the minus stays when every digit shown is 0.
  if (value.sign()) text.push_back('-');
  if (d.exponent >= 0) {
    for (int i = 0; i <= d.exponent; ++i) text.push_back(digit_at(d, i));
  } else {
    text.push_back('0');
  }
  if (places == 0) return text;

  text.push_back('.');
  if (d.exponent >= 0) {
    for (int i = 1; i <= places; ++i) text.push_back(digit_at(d, d.exponent + i));
  } else {
    // 10^E with E < 0 has -E - 1 zeros after the point before its first digit.
    const int zeros = std::min(-d.exponent - 1, places);
    for (int i = 0; i < zeros; ++i) text.push_back('0');
    for (int i = 0; i < places - zeros; ++i) text.push_back(digit_at(d, i));
  }
  return text;
}

}  // namespace numdemo
