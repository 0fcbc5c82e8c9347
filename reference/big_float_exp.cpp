// The exponential of a BigFloat: a Taylor series on x / 2^j, squared back j times.
//
// Error, in units u = 2^-w of the working precision w: with |y| = |x / 2^j| < 2^-t each of the
// n terms y^k / k! is formed with 2k roundings, which adds less than u over the whole series;
// the n additions add at most n u (the sum stays within 1 +- 2^-t); the tail after the first
// term below u adds less than u. So the series is within (n + 3) u of e^y, relatively about
// (n + 4) u. Each squaring doubles a relative error and adds u, so after j of them it is below
// 2^j (n + 5) u. With w = p + j + bits(n + 5) + 4 that is below 2^-(p+4), and the final rounding
// to p bits, at most 2^-p, dominates: together below 2^(1-p).
#include <algorithm>
#include <cassert>

#include "reference/big_float_functions.hpp"

namespace reference {

namespace {

// The bit length of a positive 64-bit count.
std::int64_t bits_of(std::int64_t n) {
  return BigInt(n).bit_length();
}

}  // namespace

BigFloat exp(const BigFloat& x) {
  const std::int64_t precision = x.precision();
  if (x.value().is_zero()) return BigFloat(Dyadic(1), precision);
  assert(x.value().floor_log2() < 32);

  // t about sqrt(p) balances the terms of the series against the squarings.
  std::int64_t t = 1;
  while ((t + 1) * (t + 1) <= precision) ++t;
  const std::int64_t j = std::max<std::int64_t>(0, x.value().floor_log2() + 1 + t);
  // Each term is at least 2^-t times smaller than the one before, so about w / t terms reach
  // 2^-w; w itself is below p + j + 32.
  const std::int64_t most_terms = (precision + j + 32) / t + 2;
  const std::int64_t working = precision + j + bits_of(most_terms + 5) + 4;

  const BigFloat y(x.value().times_power_of_two(-j), working);  // exact: a shift
  BigFloat sum(Dyadic(1), working);
  BigFloat term = sum;
  for (std::int64_t k = 1; !term.value().is_zero() && term.value().floor_log2() >= -working; ++k) {
    term = term * y / BigFloat(Dyadic(k), working);
    sum = sum + term;
  }
  for (std::int64_t i = 0; i < j; ++i) sum = sum * sum;
  return BigFloat(sum.value(), precision);
}

BigFloat euler_number(std::int64_t precision) {
  return exp(BigFloat(Dyadic(1), precision));
}

}  // namespace reference
