// pi by Machin's formula, pi = 16 atan(1/5) - 4 atan(1/239), in fixed point with w fraction bits.
//
// atan(1/n) = sum (-1)^k / ((2k+1) n^(2k+1)). Dividing the fixed-point 2^w by n, then again by
// n^2 per term, and the term by 2k+1, each time rounding down, gives floor(2^w / ((2k+1)
// n^(2k+1))) exactly (nested floors of divisions by integers are one floor), so each term is
// off by less than one unit 2^-w, and the series stops when the power reaches zero, the tail
// then below one unit. With fewer than w/4 + 2 terms for 1/5 and w/15 + 2 for 1/239, pi is off
// by less than 16 (w/4 + 3) + 4 (w/15 + 3) < 5w + 64 units: with w = p + bits(p) + 16 that is
// far below 2^-(p+4) relatively, so the final rounding dominates as in exp.
#include "reference/big_float_functions.hpp"

namespace reference {

namespace {

BigInt fixed_point_atan_inverse(std::int64_t n, std::int64_t fraction_bits) {
  const BigInt n_squared = BigInt(n) * BigInt(n);
  BigInt power = divmod_truncating(BigInt(1) << fraction_bits, BigInt(n)).quotient;
  BigInt sum = power;
  for (std::int64_t k = 1; !power.is_zero(); ++k) {
    power = divmod_truncating(power, n_squared).quotient;
    const BigInt term = divmod_truncating(power, BigInt(2 * k + 1)).quotient;
    if (k % 2 == 0) {
      sum += term;
    } else {
      sum -= term;
    }
  }
  return sum;
}

}  // namespace

BigFloat pi(std::int64_t precision) {
  const std::int64_t fraction_bits = precision + BigInt(precision).bit_length() + 16;
  const BigInt fixed = BigInt(16) * fixed_point_atan_inverse(5, fraction_bits) -
                       BigInt(4) * fixed_point_atan_inverse(239, fraction_bits);
  return BigFloat(Dyadic(fixed, -fraction_bits), precision);
}

}  // namespace reference
