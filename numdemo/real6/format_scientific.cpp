// The scientific text form: sign or blank, d.ddd, E and a signed two-digit exponent.
#include <algorithm>
#include <cstdint>

#include "numdemo/real6_text.hpp"

namespace numdemo {

namespace {

char digit_char(unsigned digit) {
  return static_cast<char>('0' + digit);
}

}  // namespace

Text format_scientific(Real6 value, std::int16_t width) {
  // The text is n + 6 characters long: sign, n digits, the point and E+xx.
  const int n = std::clamp(width - 6, 2, 11);
  DecimalDigits d = decimal_digits(value);
  keep_digits(d, n);

  Text text;
  // The sign bit alone decides, as in the fixed form.
  text.push_back(value.sign() ? '-' : ' ');
  text.push_back(digit_char(d.digits[0]));
  text.push_back('.');
  for (std::size_t i = 1; i < static_cast<std::size_t>(n); ++i)
    text.push_back(digit_char(d.digits[i]));
  text.push_back('E');
  text.push_back(d.exponent >= 0 ? '+' : '-');
  // -39 <= E <= 38, so two digits always suffice.
  const unsigned magnitude = static_cast<unsigned>(d.exponent >= 0 ? d.exponent : -d.exponent);
  text.push_back(digit_char(magnitude / 10));
  text.push_back(digit_char(magnitude % 10));
  return text;
}

}  // namespace numdemo
