/*
 * Turns an exact rational into the nearest Real6, halves going away from zero; too large a
 * magnitude gives no value, too small a one gives zero.
 */
#include "reference/real6_rounding.hpp"

#include "rounding.hpp"

namespace reference {

namespace {

constexpr std::int64_t mantissa_bits = 40;
constexpr std::int64_t exponent_bias = 129;
constexpr unsigned largest_exponent_byte = 255;

}  // namespace

std::optional<numdemo::Real6> nearest_real6(const Rational& v) {
  if (v.is_zero()) return numdemo::Real6{};
  std::int64_t k = v.floor_log2();
  const std::int64_t lowest = k - (mantissa_bits - 1);
  // Two bits below the last mantissa bit are kept and the inexact flag covers the rest, so
  // rounding happens once.
  BigInt mantissa = detail::round_to_multiple(
      detail::truncate_quotient(v.numerator(), v.denominator(), lowest - 2), lowest,
      detail::Tie::away_from_zero);
  if (mantissa.bit_length() > mantissa_bits) {  // carried to 2^40
    mantissa = mantissa >> 1;
    ++k;
  }
  // Formed after the carry, which can lift k from 126 to 127: 127 + 129 = 256 no longer fits.
  const std::int64_t exponent = k + exponent_bias;
  if (exponent > largest_exponent_byte) return std::nullopt;
  if (exponent < 1) return numdemo::Real6{};
  return numdemo::Real6::pack(v.signum() < 0, static_cast<unsigned>(exponent),
                              mantissa.to_unsigned());
}

}  // namespace reference
