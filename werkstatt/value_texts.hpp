// Decimal texts of exact values for the Werkstatt's tables, from the reference library.
#pragma once

#include <string>

#include "numdemo/real6.hpp"
#include "reference/dyadic.hpp"
#include "reference/rational.hpp"

namespace werkstatt {

// The value in scientific form with at most `count` significant digits: exactly, with the
// trailing zeros dropped, when it has no more; else rounded to `count` digits with a leading
// "≈ ". "0" for zero.
std::string digits_text(const reference::Rational& value, int count);

// The value rounded to `count` significant digits, as "-1.23E-05" (reference::scientific_text).
std::string rounded_text(const reference::Rational& value, int count);

// A signed small number for the error columns, three significant digits: "+0.200", "-1.50E+03",
// "0". The exact value decides the sign; the digits are correctly rounded.
std::string signed_text(const reference::Rational& value);

// The exact value of a Real6 and of a finite double.
reference::Rational exact_value(numdemo::Real6 value);
reference::Rational exact_value(double value);

// A Real6 as the double of the same value: every Real6 is one.
double to_double(numdemo::Real6 value);
// The double nearest a dyadic fraction, without the general division of Rational::to_double:
// the value rounded to 53 bits is scaled into place (to infinity or zero beyond double's range).
double nearest_double(const reference::Dyadic& value);

}  // namespace werkstatt
