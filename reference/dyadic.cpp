// Dyadic fractions: normalisation, exact sums and order, and the exact value of a Real6.
#include "reference/dyadic.hpp"

#include <utility>

namespace reference {

Dyadic::Dyadic(BigInt mantissa, std::int64_t exponent)
    : mantissa_(std::move(mantissa)), exponent_(exponent) {
  if (mantissa_.is_zero()) {
    exponent_ = 0;
    return;
  }
  const std::int64_t zeros = mantissa_.trailing_zero_bits();
  mantissa_ = mantissa_ >> zeros;
  exponent_ += zeros;
}

Dyadic Dyadic::from_real6(numdemo::Real6 x) {
  if (x.is_zero()) return {};
  const BigInt mantissa = BigInt::from_unsigned(x.mantissa());
  return Dyadic(x.sign() ? -mantissa : mantissa, static_cast<std::int64_t>(x.exponent()) - 168);
}

Dyadic operator+(const Dyadic& a, const Dyadic& b) {
  if (a.is_zero()) return b;
  if (b.is_zero()) return a;
  // Both mantissas at the scale of the lower exponent.
  if (a.exponent_ <= b.exponent_) {
    return Dyadic(a.mantissa_ + (b.mantissa_ << (b.exponent_ - a.exponent_)), a.exponent_);
  }
  return Dyadic((a.mantissa_ << (a.exponent_ - b.exponent_)) + b.mantissa_, b.exponent_);
}

std::strong_ordering operator<=>(const Dyadic& a, const Dyadic& b) {
  if (a.signum() != b.signum()) return a.signum() <=> b.signum();
  if (a.is_zero()) return std::strong_ordering::equal;
  // Same sign: a different leading bit decides without aligning the mantissas.
  const std::int64_t top_a = a.floor_log2();
  const std::int64_t top_b = b.floor_log2();
  if (top_a != top_b) return a.signum() > 0 ? top_a <=> top_b : top_b <=> top_a;
  return (a - b).signum() <=> 0;
}

}  // namespace reference
