/*
 * Cuts an exact quotient down to an integer at a chosen scale, remembers whether a remainder was
 * left, and rounds from those two facts alone. The precision overloads find the scale from the bit
 * length and leave the rounding step to the multiple overload.
 */
#include "rounding.hpp"

#include <cassert>
#include <utility>

namespace reference::detail {

Truncated truncate_quotient(const BigInt& numerator, const BigInt& denominator,
                            std::int64_t exponent) {
  // |n / d| / 2^exponent as n * 2^-exponent / d or n / (d * 2^exponent).
  const BigInt n = exponent < 0 ? abs(numerator) << -exponent : abs(numerator);
  const BigInt d = exponent > 0 ? abs(denominator) << exponent : abs(denominator);
  DivMod qr = divmod_truncating(n, d);
  return {std::move(qr.quotient), exponent, !qr.remainder.is_zero()};
}

BigInt round_to_multiple(const Truncated& v, std::int64_t lowest, Tie tie) {
  assert(v.exponent < lowest && !v.integer.is_negative());
  const std::int64_t dropped = lowest - v.exponent;
  BigInt kept = v.integer >> dropped;
  if (!v.integer.bit(dropped - 1)) return kept;  // below half a step
  // Dropping two bits, 11 (binary 1011) has a set bit below the half bit and rounds to 3; 10
  // (binary 1010) is a tie, giving 2 to even but 3 away from zero.
  const bool above_half =
      v.inexact || (!v.integer.is_zero() && v.integer.trailing_zero_bits() < dropped - 1);
  if (above_half || tie == Tie::away_from_zero || kept.bit(0)) kept += 1;
  return kept;
}

Dyadic round_to_precision(const Truncated& v, bool negative, std::int64_t precision) {
  const std::int64_t bits = v.integer.bit_length();
  if (!v.inexact && bits <= precision) {
    return Dyadic(negative ? -v.integer : v.integer, v.exponent);
  }
  // More bits than the precision puts lowest above v.exponent, as round_to_multiple demands.
  assert(bits > precision);
  const std::int64_t lowest = v.exponent + bits - precision;
  const BigInt n = round_to_multiple(v, lowest, Tie::to_even);
  return Dyadic(negative ? -n : n, lowest);
}

Dyadic round_to_precision(const Dyadic& value, std::int64_t precision) {
  return round_to_precision(Truncated{abs(value.mantissa()), value.exponent(), false},
                            value.signum() < 0, precision);
}

}  // namespace reference::detail
