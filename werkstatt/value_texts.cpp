/*
 * Turns exact rationals into decimal text for tables and converts number formats into exact values
 * or doubles. The text functions answer zero first, then work from a digit string, a sign and a
 * decimal exponent, so they do no floating-point arithmetic of their own. Whether a text counts as
 * exact is settled by rebuilding the number from its rounded digits and comparing. The conversions
 * to double split off the sign and scale an integer mantissa by a power of two.
 */
#include "werkstatt/value_texts.hpp"

#include <cmath>
#include <cstdint>

#include "reference/big_float.hpp"

#include "reference/decimal_text.hpp"
#include "reference/dyadic.hpp"

namespace werkstatt {

namespace {

// d1.d2...dn E±xx from digits and an exponent, the digits' trailing zeros dropped.
std::string scientific_form(const reference::SignificantDigits& rounded, bool trim) {
  std::string digits = rounded.digits;
  // Stops at one digit, so "100" becomes "1" and digits[0] below still exists.
  if (trim) {
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  }
  std::string text = rounded.negative ? "-" : "";
  text += digits[0];
  if (digits.size() > 1) text += "." + digits.substr(1);
  const std::int64_t exponent = rounded.exponent;
  const std::int64_t magnitude = exponent < 0 ? -exponent : exponent;
  text += exponent < 0 ? "E-" : "E+";
  // Pads the exponent to at least two digits: -5 gives E-05, 12 gives E+12.
  if (magnitude < 10) text += '0';
  text += std::to_string(magnitude);
  return text;
}

// The value of the rounded digits, to see whether rounding changed anything.
reference::Rational value_of(const reference::SignificantDigits& rounded) {
  reference::BigInt mantissa = *reference::BigInt::from_decimal(rounded.digits);
  if (rounded.negative) mantissa = -mantissa;
  // The power of ten that belongs to the last digit: "125" with exponent 1 means 12.5, so scale is
  // 1 - 3 + 1 = -1 and the result is 125/10.
  const std::int64_t scale =
      rounded.exponent - static_cast<std::int64_t>(rounded.digits.size()) + 1;
  const reference::BigInt power = reference::pow(reference::BigInt(10), scale < 0 ? -scale : scale);
  return scale < 0 ? reference::Rational(mantissa, power) : reference::Rational(mantissa * power);
}

}  // namespace

std::string digits_text(const reference::Rational& value, int count) {
  if (value.is_zero()) return "0";
  const reference::SignificantDigits rounded = reference::significant_digits(value, count);
  const bool exact = value_of(rounded) == value;
  // Zeros are dropped only from an exact value; in a rounded one they show the precision kept.
  return (exact ? "" : "≈ ") + scientific_form(rounded, exact);
}

std::string rounded_text(const reference::Rational& value, int count) {
  if (value.is_zero()) return "0";
  return reference::scientific_text(value, count);
}

std::string signed_text(const reference::Rational& value) {
  if (value.is_zero()) return "0";
  const reference::SignificantDigits rounded = reference::significant_digits(value, 3);
  const std::string sign = rounded.negative ? "-" : "+";
  // Between 0.001 and 1000 in positional form, which reads best for errors in units.
  if (rounded.exponent >= -3 && rounded.exponent <= 3) {
    std::string digits = rounded.digits;
    std::int64_t point = rounded.exponent + 1;  // digits before the point
    // No digit stands before the point, so zeros fill the gap: "150" with exponent -3 has point
    // -2, becomes "00150" and prints as 0.00150.
    if (point <= 0) {
      digits.insert(0, static_cast<std::size_t>(-point), '0');
      point = 0;
    }
    while (static_cast<std::int64_t>(digits.size()) < point) digits += '0';
    const std::string whole = point == 0 ? "0" : digits.substr(0, static_cast<std::size_t>(point));
    const std::string fraction = digits.substr(static_cast<std::size_t>(point));
    return sign + whole + (fraction.empty() ? "" : "." + fraction);
  }
  // The sign is already written, so it is cleared here to keep scientific_form from adding a
  // second minus.
  reference::SignificantDigits magnitude = rounded;
  magnitude.negative = false;
  return sign + scientific_form(magnitude, false);
}

reference::Rational exact_value(numdemo::Real6 value) {
  return reference::Rational(reference::Dyadic::from_real6(value));
}

reference::Rational exact_value(double value) {
  return reference::Rational(reference::Dyadic::from_double(value));
}

double to_double(numdemo::Real6 value) {
  if (value.is_zero()) return 0;
  const double magnitude =
      std::ldexp(static_cast<double>(value.mantissa()), static_cast<int>(value.exponent()) - 168);
  return value.sign() ? -magnitude : magnitude;
}

double nearest_double(const reference::Dyadic& value) {
  if (value.is_zero()) return 0;
  // After this one rounding the mantissa fits a double's 53 bits, so the cast below is exact.
  const reference::Dyadic rounded = reference::BigFloat(value, 53).value();
  const reference::BigInt& mantissa = rounded.mantissa();
  const double magnitude = std::ldexp(static_cast<double>(abs(mantissa).to_unsigned()),
                                      static_cast<int>(rounded.exponent()));
  return mantissa.is_negative() ? -magnitude : magnitude;
}

}  // namespace werkstatt
