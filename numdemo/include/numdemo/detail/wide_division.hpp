// Division of a 128-bit dividend by a 64-bit divisor in 64-bit steps.
//
// Every Real6 division and square root divides below 2^81 by a 40-bit mantissa, which two steps
// of 64-bit division by 32-bit digits do exactly. It is the quotient of the portable wide form
// (wide_integer.hpp), for targets without a 128-bit integer; and WebAssembly, which has the type
// but no 128-bit division, replaces the runtime's __udivti3 with it (its general
// shift-and-subtract loop is the slowest step of a Real6 division there).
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

}  // namespace numdemo::detail
