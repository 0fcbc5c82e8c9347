// BigFloat: a binary floating-point number with a precision of its own choosing (256 or 320 bits,
// say), and an unbounded exponent.
//
// A BigFloat holds a dyadic fraction of at most `precision` significant bits. Conversions into
// it and +, -, *, / round to nearest with ties to even, once, as an IEEE format would at that
// precision: each result is the correctly rounded exact one. An operation on two BigFloats
// rounds to the larger of their precisions. Square root, exponential and the constants are in
// big_float_functions.hpp.
#pragma once

#include <compare>
#include <cstdint>
#include <string>

#include "reference/dyadic.hpp"
#include "reference/rational.hpp"

namespace reference {

class BigFloat {
 public:
  // The value rounded to `precision` (at least 2) significant bits.
  BigFloat(const Dyadic& value, std::int64_t precision);
  BigFloat(const Rational& value, std::int64_t precision);

  std::int64_t precision() const { return precision_; }
  // The value, exactly.
  const Dyadic& value() const { return value_; }
  Rational to_rational() const { return Rational(value_); }
  // The nearest double, ties to even (as Rational::to_double).
  double to_double() const { return to_rational().to_double(); }

  BigFloat operator-() const { return BigFloat(-value_, precision_); }
  friend BigFloat operator+(const BigFloat& a, const BigFloat& b);
  friend BigFloat operator-(const BigFloat& a, const BigFloat& b) { return a + -b; }
  friend BigFloat operator*(const BigFloat& a, const BigFloat& b);
  // a / b for a non-zero b.
  friend BigFloat operator/(const BigFloat& a, const BigFloat& b);

  // The values alone decide; the precisions do not.
  friend std::strong_ordering operator<=>(const BigFloat& a, const BigFloat& b) {
    return a.value_ <=> b.value_;
  }
  friend bool operator==(const BigFloat& a, const BigFloat& b) { return a.value_ == b.value_; }

 private:
  struct Rounded {};
  // A value that already fits the precision.
  BigFloat(Dyadic rounded, std::int64_t precision, Rounded);

  Dyadic value_;
  std::int64_t precision_;
};

// The value correctly rounded to `count` significant digits (as scientific_text).
std::string scientific_text(const BigFloat& value, int count);

}  // namespace reference
