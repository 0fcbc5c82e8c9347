// The four composite quadrature rules over [0;1] written once over the number type.
//
// The programs call the Real6 instance through the functions of quadrature_rules.hpp; another
// number type (with its numdemo::NumberOperations) runs exactly the same steps.
// Each rule sums both integrands in one pass over the points and closes with its own formula in a
// fixed association; each step is one operation of the number type. No rule checks n: for
// n <= 1 (n <= 0 for the rectangle rule) no point is summed, and the closing formula alone gives
// the result.
//
// A rule can also sum one integrand alone (Integrands::f_only or g_only), for the Werkstatt page
// that shows one at a time and answers within a frame: that integrand takes the same steps in
// the same order, so its result is the same to the bit, and the other result is the 0 it starts
// from. The programs' Integrands::both keeps the code it had before the choice existed (the
// single cases are branches of their own, so that not even the order of the steps differs).
#pragma once

#include <cstdint>

#include "integration/integrand_templates.hpp"
#include "integration/quadrature_rules.hpp"

namespace integration {

namespace generic {

enum class Integrands { both, f_only, g_only };

// The step h = 1 / n as the dialogue forms it: n converted, and 1 divided by it.
template <typename Number>
Number step_width(std::int16_t n) {
  using Operations = numdemo::NumberOperations<Number>;
  return Operations::from_integer(1) / Operations::from_integer(n);
}

// h/2 * (f(0) + 2 * (f(x_1) + ... + f(x_(n-1))) + f(1)).
template <typename Number, Integrands which = Integrands::both>
QuadraturePair<Number> trapezoid_rule(std::int16_t n, Number h) {
  using Operations = numdemo::NumberOperations<Number>;
  const Number zero = Operations::from_integer(0);
  const Number one = Operations::from_integer(1);
  const Number two = Operations::from_integer(2);
  Number sum_f = zero;
  Number sum_g = zero;
  // The bound is formed in 32 bits: n - 1 for n = -32768 does not fit in 16.
  const std::int32_t last_index = std::int32_t{n} - 1;
  for (std::int32_t i = 1; i <= last_index; ++i) {
    const Number x = grid_point(static_cast<std::int16_t>(i), h);
    if constexpr (which != Integrands::g_only) sum_f = integrand_f(x) + sum_f;
    if constexpr (which != Integrands::f_only) sum_g = integrand_g(x) + sum_g;
  }
  if constexpr (which == Integrands::f_only) {
    return {(((integrand_f(zero) + two * sum_f) + integrand_f(one)) * h) / two, zero};
  } else if constexpr (which == Integrands::g_only) {
    return {zero, (((integrand_g(zero) + two * sum_g) + integrand_g(one)) * h) / two};
  } else {
    return {
        .result_f = (((integrand_f(zero) + two * sum_f) + integrand_f(one)) * h) / two,
        .result_g = (((integrand_g(zero) + two * sum_g) + integrand_g(one)) * h) / two,
    };
  }
}

// h/3 * (f(0) + 4 * (odd-index sum) + 2 * (even-index sum) + f(1)) over x_1 ... x_(n-1). An odd n
// is not refused: its last interior point then has an even index and weight 2.
template <typename Number, Integrands which = Integrands::both>
QuadraturePair<Number> simpson_rule(std::int16_t n, Number h) {
  using Operations = numdemo::NumberOperations<Number>;
  const Number zero = Operations::from_integer(0);
  const Number one = Operations::from_integer(1);
  const Number two = Operations::from_integer(2);
  const Number three = Operations::from_integer(3);
  const Number four = Operations::from_integer(4);
  Number sum_f_odd = zero;
  Number sum_f_even = zero;
  Number sum_g_odd = zero;
  Number sum_g_even = zero;
  // The bound is formed in 32 bits: n - 1 for n = -32768 does not fit in 16.
  const std::int32_t last_index = std::int32_t{n} - 1;
  for (std::int32_t i = 1; i <= last_index; ++i) {
    const Number x = grid_point(static_cast<std::int16_t>(i), h);
    const bool even = i % 2 == 0;
    if constexpr (which != Integrands::g_only) {
      if (even) {
        sum_f_even = integrand_f(x) + sum_f_even;
      } else {
        sum_f_odd = integrand_f(x) + sum_f_odd;
      }
    }
    if constexpr (which != Integrands::f_only) {
      if (even) {
        sum_g_even = integrand_g(x) + sum_g_even;
      } else {
        sum_g_odd = integrand_g(x) + sum_g_odd;
      }
    }
  }
  if constexpr (which == Integrands::f_only) {
    return {((((integrand_f(zero) + four * sum_f_odd) + two * sum_f_even) + integrand_f(one)) * h) /
                three,
            zero};
  } else if constexpr (which == Integrands::g_only) {
    return {zero,
            ((((integrand_g(zero) + four * sum_g_odd) + two * sum_g_even) + integrand_g(one)) * h) /
                three};
  } else {
    return {
        .result_f =
            ((((integrand_f(zero) + four * sum_f_odd) + two * sum_f_even) + integrand_f(one)) * h) /
            three,
        .result_g =
            ((((integrand_g(zero) + four * sum_g_odd) + two * sum_g_even) + integrand_g(one)) * h) /
            three,
    };
  }
}

// 2h * (f(x_1) + f(x_3) + ...) over the odd indices up to n - 1: each pair of subintervals
// contributes the value at its midpoint.
template <typename Number, Integrands which = Integrands::both>
QuadraturePair<Number> maclaurin_rule(std::int16_t n, Number h) {
  using Operations = numdemo::NumberOperations<Number>;
  Number sum_f = Operations::from_integer(0);
  Number sum_g = Operations::from_integer(0);
  // In 32 bits both the bound n - 1 for n = -32768 and the step past i = 32765 fit.
  const std::int32_t last_index = std::int32_t{n} - 1;
  for (std::int32_t i = 1; i <= last_index; i += 2) {
    const Number x = grid_point(static_cast<std::int16_t>(i), h);
    if constexpr (which != Integrands::g_only) sum_f = integrand_f(x) + sum_f;
    if constexpr (which != Integrands::f_only) sum_g = integrand_g(x) + sum_g;
  }
  // The sum is multiplied by h first, and that product is doubled.
  const Number two = Operations::from_integer(2);
  if constexpr (which == Integrands::f_only) {
    return {two * (sum_f * h), sum_g};
  } else if constexpr (which == Integrands::g_only) {
    return {sum_f, two * (sum_g * h)};
  } else {
    return {
        .result_f = two * (sum_f * h),
        .result_g = two * (sum_g * h),
    };
  }
}

// h * (f(x_1) + ... + f(x_n)), the right end points; the last point is real(n) * h, not 1.
template <typename Number, Integrands which = Integrands::both>
QuadraturePair<Number> rectangle_rule(std::int16_t n, Number h) {
  using Operations = numdemo::NumberOperations<Number>;
  Number sum_f = Operations::from_integer(0);
  Number sum_g = Operations::from_integer(0);
  // A 32-bit index, so that the loop can step past i = 32767 and end there.
  for (std::int32_t i = 1; i <= std::int32_t{n}; ++i) {
    // In Real6, real(n) * (1/real(n)) never exceeds 1, so f's square root never sees a negative
    // value.
    const Number x = grid_point(static_cast<std::int16_t>(i), h);
    if constexpr (which != Integrands::g_only) sum_f = integrand_f(x) + sum_f;
    if constexpr (which != Integrands::f_only) sum_g = integrand_g(x) + sum_g;
  }
  if constexpr (which == Integrands::f_only) {
    return {sum_f * h, sum_g};
  } else if constexpr (which == Integrands::g_only) {
    return {sum_f, sum_g * h};
  } else {
    return {
        .result_f = sum_f * h,
        .result_g = sum_g * h,
    };
  }
}

}  // namespace generic

}  // namespace integration
