// The runtime's 128-bit unsigned division, replaced in the web edition by one that takes the
// quotients Real6 needs (a 64-bit divisor above the dividend's upper half) in two 64-bit steps.
// Every other case goes on to the runtime's general division.
#include <cstdint>

#include "numdemo/detail/wide_division.hpp"
#include "numdemo/detail/wide_integer.hpp"

namespace {
// The runtime's functions take WebAssembly's 128-bit integer, which the compiler has there.
using uint128 = numdemo::detail::NativeWide::uint128;
}  // namespace

extern "C" {

uint128 __udivmodti4(uint128 dividend, uint128 divisor, uint128* remainder);

uint128 __udivti3(uint128 dividend, uint128 divisor) {
  const auto divisor_high = static_cast<std::uint64_t>(divisor >> 64);
  const auto divisor_low = static_cast<std::uint64_t>(divisor);
  const auto dividend_high = static_cast<std::uint64_t>(dividend >> 64);
  if (divisor_high == 0 && dividend_high < divisor_low) {
    return numdemo::detail::divide_128_by_64(dividend_high, static_cast<std::uint64_t>(dividend),
                                             divisor_low, nullptr);
  }
  return __udivmodti4(dividend, divisor, nullptr);
}

}  // extern "C"
