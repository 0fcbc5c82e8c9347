// Division.
#pragma once

#include <cstdint>

#include "numdemo/detail/round_and_pack.hpp"

namespace numdemo {

// a / b. Q := floor(M_a * 2^41 / M_b) has 41 or 42 bits; the window is Q * 2^6. The remainder
// is not used: the quotient of two 40-bit mantissas is never exactly half-way, so the guard bits
// alone round it correctly. A zero divisor stops with 200, also when a is zero.
inline Real6 operator/(Real6 a, Real6 b) {
  if (b.is_zero()) raise_run_time_error(error_division_by_zero);
  if (a.is_zero()) return Real6{};
  const bool negative = a.sign() != b.sign();
  int exponent = static_cast<int>(a.exponent()) - static_cast<int>(b.exponent()) + 129;

  const auto dividend = static_cast<detail::uint128>(a.mantissa()) << 41;
  std::uint64_t window = static_cast<std::uint64_t>(dividend / b.mantissa()) << 6;
  if (!(window & detail::window_top_bit)) {
    window <<= 1;
    --exponent;
  }
  return detail::round_and_pack(negative, exponent, window);
}

}  // namespace numdemo
