// Rational: numerator / denominator in lowest terms, the denominator positive.
//
// Exact +, -, *, /, order, and the correctly rounded double. The decimal texts of a Rational are
// in decimal_text.hpp.
#pragma once

#include <compare>
#include <cstdint>

#include "reference/big_int.hpp"
#include "reference/dyadic.hpp"

namespace reference {

class Rational {
 public:
  // Zero.
  Rational() = default;
  // numerator / denominator for a non-zero denominator, brought to lowest terms. Implicit from
  // one BigInt, so that an integer is a Rational.
  Rational(BigInt numerator, BigInt denominator = 1);  // NOLINT(google-explicit-constructor)
  explicit Rational(const Dyadic& value);

  const BigInt& numerator() const { return numerator_; }
  const BigInt& denominator() const { return denominator_; }
  bool is_zero() const { return numerator_.is_zero(); }
  int signum() const { return numerator_.signum(); }
  // floor(log2 |value|) for a non-zero value: 2^k <= |value| < 2^(k+1).
  std::int64_t floor_log2() const;
  // The double nearest the value, ties to even; beyond the largest double, infinity with the
  // value's sign (from the halfway point on, as IEEE rounding does); below half the smallest
  // subnormal, zero.
  double to_double() const;

  Rational operator-() const;
  friend Rational operator+(const Rational& a, const Rational& b);
  friend Rational operator-(const Rational& a, const Rational& b) { return a + -b; }
  friend Rational operator*(const Rational& a, const Rational& b);
  // a / b for a non-zero b.
  friend Rational operator/(const Rational& a, const Rational& b);

  friend std::strong_ordering operator<=>(const Rational& a, const Rational& b);
  friend bool operator==(const Rational& a, const Rational& b) = default;

 private:
  BigInt numerator_;
  BigInt denominator_ = 1;
};

}  // namespace reference
