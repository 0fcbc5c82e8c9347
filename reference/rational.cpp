// Rationals in lowest terms; Euclid's algorithm keeps them there after every operation.
#include "reference/rational.hpp"

#include <cassert>
#include <utility>

namespace reference {

namespace {

BigInt greatest_common_divisor(BigInt a, BigInt b) {
  a = abs(std::move(a));
  b = abs(std::move(b));
  while (!b.is_zero()) {
    BigInt rest = divmod_truncating(a, b).remainder;
    a = std::move(b);
    b = std::move(rest);
  }
  return a;
}

}  // namespace

Rational::Rational(BigInt numerator, BigInt denominator)
    : numerator_(std::move(numerator)), denominator_(std::move(denominator)) {
  assert(!denominator_.is_zero());
  if (denominator_.is_negative()) {
    numerator_ = -numerator_;
    denominator_ = -denominator_;
  }
  if (numerator_.is_zero()) {
    denominator_ = 1;
    return;
  }
  const BigInt divisor = greatest_common_divisor(numerator_, denominator_);
  if (divisor != 1) {
    numerator_ = divmod_truncating(numerator_, divisor).quotient;
    denominator_ = divmod_truncating(denominator_, divisor).quotient;
  }
}

Rational::Rational(const Dyadic& value) {
  // Already in lowest terms: the mantissa is odd.
  if (value.exponent() >= 0) {
    numerator_ = value.mantissa() << value.exponent();
  } else {
    numerator_ = value.mantissa();
    denominator_ = BigInt(1) << -value.exponent();
  }
}

std::int64_t Rational::floor_log2() const {
  assert(!is_zero());
  // 2^(bn-1) <= |num| < 2^bn and 2^(bd-1) <= den < 2^bd, so the quotient lies in
  // (2^(bn-bd-1), 2^(bn-bd+1)): the answer is bn-bd or one less.
  const std::int64_t k = numerator_.bit_length() - denominator_.bit_length();
  const BigInt magnitude = abs(numerator_);
  const bool below = k >= 0 ? magnitude < (denominator_ << k) : (magnitude << -k) < denominator_;
  return below ? k - 1 : k;
}

Rational Rational::operator-() const {
  Rational result = *this;
  result.numerator_ = -numerator_;
  return result;
}

Rational operator+(const Rational& a, const Rational& b) {
  if (a.denominator_ == b.denominator_)
    return Rational(a.numerator_ + b.numerator_, a.denominator_);
  return Rational(a.numerator_ * b.denominator_ + b.numerator_ * a.denominator_,
                  a.denominator_ * b.denominator_);
}

Rational operator*(const Rational& a, const Rational& b) {
  return Rational(a.numerator_ * b.numerator_, a.denominator_ * b.denominator_);
}

Rational operator/(const Rational& a, const Rational& b) {
  assert(!b.is_zero());
  return Rational(a.numerator_ * b.denominator_, a.denominator_ * b.numerator_);
}

std::strong_ordering operator<=>(const Rational& a, const Rational& b) {
  // The denominators are positive, so cross-multiplying keeps the order.
  return a.numerator_ * b.denominator_ <=> b.numerator_ * a.denominator_;
}

}  // namespace reference
