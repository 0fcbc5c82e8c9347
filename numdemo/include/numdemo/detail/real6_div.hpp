// Division.
#pragma once

#include <cstdint>

#include "numdemo/detail/round_and_pack.hpp"
#include "numdemo/detail/wide_integer.hpp"

namespace numdemo {

namespace detail {

// a / b with the wide step in Form (wide_integer.hpp); operator/ is divide<Wide>. Always inlined,
// as operator/ was, so that the place of a division by zero stays the caller's.
//
// Q := floor(M_a * 2^41 / M_b) has 41 or 42 bits; the window is Q * 2^6. The remainder is not
// used: the quotient of two 40-bit mantissas is never exactly half-way, so the guard bits alone
// round it correctly. A zero divisor stops with 200, also when a is zero.
template <class Form>
[[gnu::always_inline]] inline Real6 divide(Real6 a, Real6 b) {
  if (b.is_zero()) raise_run_time_error(error_division_by_zero);
  if (a.is_zero()) return Real6{};
  const bool negative = a.sign() != b.sign();
  int exponent = static_cast<int>(a.exponent()) - static_cast<int>(b.exponent()) + 129;

  std::uint64_t window = Form::quotient_shifted_left(a.mantissa(), 41, b.mantissa()) << 6;
  if (!(window & window_top_bit)) {
    window <<= 1;
    --exponent;
  }
  return round_and_pack(negative, exponent, window);
}

}  // namespace detail

inline Real6 operator/(Real6 a, Real6 b) {
  return detail::divide<detail::Wide>(a, b);
}

}  // namespace numdemo
