// Division of a 128-bit dividend by a 64-bit divisor in 64-bit words, the quotient of the
// portable wide form (wide_integer.hpp).
//
// Every Real6 division and square root divides below 2^81 by a 40-bit mantissa. Such a quotient
// has at most 42 bits, and a quotient of doubles finds it to within one, which the remainder in
// 64-bit words then settles: no integer division at all, the slowest step there is on
// WebAssembly and 32-bit ARM. Any other quotient takes two steps of 64-bit division by 32-bit
// digits.
#pragma once

#include <cstdint>

namespace numdemo::detail {

// floor((high * 2^64 + low) / divisor) for high < divisor (so that the quotient fits in 64
// bits); the remainder goes to *remainder unless it is null. Schoolbook division with two
// 32-bit quotient digits, each estimated from the divisor's top digit and corrected at most
// twice (Knuth, TAOCP vol. 2, 4.3.1, algorithm D).
constexpr std::uint64_t divide_128_by_64(std::uint64_t high, std::uint64_t low,
                                         std::uint64_t divisor, std::uint64_t* remainder) {
  constexpr std::uint64_t digit_base = std::uint64_t{1} << 32;
  // Normalise: the divisor's top bit set, the dividend shifted alike.
  const int shift = __builtin_clzll(divisor);
  divisor <<= shift;
  high <<= shift;
  if (shift != 0) high |= low >> (64 - shift);
  low <<= shift;

  const std::uint64_t low_digit_1 = low >> 32;
  const std::uint64_t low_digit_0 = low & 0xFFFFFFFF;
  const std::uint64_t divisor_1 = divisor >> 32;
  const std::uint64_t divisor_0 = divisor & 0xFFFFFFFF;

  // The upper quotient digit, from high and the first low digit.
  std::uint64_t estimate = high / divisor_1;
  std::uint64_t estimate_remainder = high % divisor_1;
  while (estimate >= digit_base ||
         estimate * divisor_0 > ((estimate_remainder << 32) | low_digit_1)) {
    --estimate;
    estimate_remainder += divisor_1;
    if (estimate_remainder >= digit_base) break;
  }
  const std::uint64_t quotient_1 = estimate;
  const std::uint64_t middle = ((high << 32) | low_digit_1) - quotient_1 * divisor;

  // The lower quotient digit, from what is left and the second low digit.
  estimate = middle / divisor_1;
  estimate_remainder = middle % divisor_1;
  while (estimate >= digit_base ||
         estimate * divisor_0 > ((estimate_remainder << 32) | low_digit_0)) {
    --estimate;
    estimate_remainder += divisor_1;
    if (estimate_remainder >= digit_base) break;
  }
  const std::uint64_t quotient_0 = estimate;
  if (remainder != nullptr) {
    *remainder = (((middle << 32) | low_digit_0) - quotient_0 * divisor) >> shift;
  }
  return (quotient_1 << 32) | quotient_0;
}

// Whether quotient_by_estimate can take floor(a * 2^shift / divisor) for 0 < shift < 64: both
// operands exact in a double (below 2^53) and the quotient below 2^52, so that the quotient of
// the doubles, rounded once (a relative error of at most 2^-53), is less than a half from the
// true one.
constexpr bool quotient_fits_estimate(std::uint64_t a, unsigned shift, std::uint64_t divisor) {
  constexpr std::uint64_t exact_in_double = std::uint64_t{1} << 53;
  if (a == 0) return true;
  if (a >= exact_in_double || divisor >= exact_in_double) return false;
  const int width_a = 64 - __builtin_clzll(a);
  const int width_divisor = 64 - __builtin_clzll(divisor);
  // a * 2^shift < 2^(width_a + shift) and divisor >= 2^(width_divisor - 1).
  return width_a + static_cast<int>(shift) - width_divisor + 1 <= 52;
}

// floor(a * 2^shift / divisor) where quotient_fits_estimate holds: the double quotient, cut to
// an integer, is off by at most one; the remainder a * 2^shift - q * divisor, exact in 64-bit
// words because it lies within a few divisors of zero, says which way. The loops make the
// result exact even for an estimate rounded otherwise (in extended precision, say).
constexpr std::uint64_t quotient_by_estimate(std::uint64_t a, unsigned shift,
                                             std::uint64_t divisor) {
  // The operands and the quotient are below 2^53, so they convert through the signed 64-bit
  // integer: one instruction each way, where an unsigned one takes several. (2^shift is a
  // constant wherever the shift is.)
  const double dividend = static_cast<double>(static_cast<std::int64_t>(a)) *
                          static_cast<double>(std::uint64_t{1} << shift);
  auto quotient = static_cast<std::uint64_t>(static_cast<std::int64_t>(
      dividend / static_cast<double>(static_cast<std::int64_t>(divisor))));
  auto remainder = static_cast<std::int64_t>((a << shift) - quotient * divisor);
  const auto step = static_cast<std::int64_t>(divisor);
  while (remainder < 0) {
    --quotient;
    remainder += step;
  }
  while (remainder >= step) {
    ++quotient;
    remainder -= step;
  }
  return quotient;
}

}  // namespace numdemo::detail
