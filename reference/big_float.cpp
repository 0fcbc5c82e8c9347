// BigFloat's conversions and four operations, each the exact result rounded once.
#include "reference/big_float.hpp"

#include <algorithm>
#include <cassert>
#include <utility>

#include "reference/decimal_text.hpp"
#include "rounding.hpp"

namespace reference {

BigFloat::BigFloat(Dyadic rounded, std::int64_t precision, Rounded)
    : value_(std::move(rounded)), precision_(precision) {}

BigFloat::BigFloat(const Dyadic& value, std::int64_t precision)
    : BigFloat(detail::round_to_precision(value, precision), precision, Rounded{}) {
  assert(precision >= 2);
}

BigFloat::BigFloat(const Rational& value, std::int64_t precision) : precision_(precision) {
  assert(precision >= 2);
  if (value.is_zero()) return;
  // Two bits beyond the precision, and the remainder as the sticky rest.
  value_ =
      detail::round_to_precision(detail::truncate_quotient(value.numerator(), value.denominator(),
                                                           value.floor_log2() - precision - 1),
                                 value.signum() < 0, precision);
}

BigFloat operator+(const BigFloat& a, const BigFloat& b) {
  const std::int64_t precision = std::max(a.precision_, b.precision_);
  if (a.value_.is_zero() || b.value_.is_zero()) return BigFloat(a.value_ + b.value_, precision);
  const bool a_leads = a.value_.floor_log2() >= b.value_.floor_log2();
  const Dyadic& larger = a_leads ? a.value_ : b.value_;
  const Dyadic& smaller = a_leads ? b.value_ : a.value_;
  // A term below a quarter unit u/4 of the larger one's last place at this precision leaves the
  // sum rounding to the larger one itself: that one is representable, and the nearest rounding
  // boundary is u/2 above or below it, or u/4 below it when it is a power of two. Returning it
  // at once keeps the work small whatever the gap of exponents.
  const std::int64_t quarter_unit = larger.floor_log2() - precision - 1;
  if (smaller.floor_log2() < quarter_unit) return BigFloat(larger, precision, BigFloat::Rounded{});
  return BigFloat(larger + smaller, precision);
}

BigFloat operator*(const BigFloat& a, const BigFloat& b) {
  return BigFloat(a.value_ * b.value_, std::max(a.precision_, b.precision_));
}

BigFloat operator/(const BigFloat& a, const BigFloat& b) {
  assert(!b.value_.is_zero());
  const std::int64_t precision = std::max(a.precision_, b.precision_);
  if (a.value_.is_zero()) return BigFloat(Dyadic(), precision, BigFloat::Rounded{});
  // |ma| * 2^s / |mb| with s chosen so the quotient has at least precision + 2 bits.
  const BigInt& ma = a.value_.mantissa();
  const BigInt& mb = b.value_.mantissa();
  const std::int64_t s =
      std::max<std::int64_t>(0, precision + 2 + mb.bit_length() - ma.bit_length());
  detail::Truncated quotient = detail::truncate_quotient(ma, mb, -s);
  quotient.exponent = a.value_.exponent() - b.value_.exponent() - s;
  return BigFloat(
      detail::round_to_precision(quotient, a.value_.signum() != b.value_.signum(), precision),
      precision, BigFloat::Rounded{});
}

std::string scientific_text(const BigFloat& value, int count) {
  return scientific_text(value.to_rational(), count);
}

}  // namespace reference
