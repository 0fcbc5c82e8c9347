// Decimal texts of exact values: every digit of a dyadic fraction, a typed number read exactly,
// and a value correctly rounded to a number of significant digits.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "reference/dyadic.hpp"
#include "reference/rational.hpp"

namespace reference {

// The exact value in positional notation, every digit, no exponent: "-" for negatives, "0" for
// zero, "0.5", "1234.125". A dyadic fraction m * 2^-k has exactly k digits after the point.
std::string exact_decimal(const Dyadic& value);

// The largest number of digits, and of decimal places either way (the q of digits * 10^q),
// that parse_decimal takes; more gives nullopt rather than a huge computation.
inline constexpr std::int64_t max_decimal_digits = 10000;

// The exact value of a number typed as parse_real reads it:
//   blanks  [+|-]  (digits [. digits*] | . digits*)  [(E|e) [+|-] (digits | $ hexdigits)]
// with nothing after; a decimal exponent below 2^31, a hexadecimal one of up to 32 bits as a
// two's complement. nullopt for any other text, and beyond max_decimal_digits.
std::optional<Rational> parse_decimal(std::string_view text);

// A value rounded to `count` significant decimal digits, to nearest with ties to even:
// (-1)^negative * d1.d2d3... * 10^exponent, digits holding exactly `count` characters. Zero
// gives all zeros, exponent 0, not negative.
struct SignificantDigits {
  bool negative = false;
  std::string digits;
  std::int64_t exponent = 0;
};
SignificantDigits significant_digits(const Rational& value, int count);

// The same as text: "-3.3333E-01", "1E+100" for one digit; the exponent has a sign and at least
// two digits.
std::string scientific_text(const Rational& value, int count);

}  // namespace reference
