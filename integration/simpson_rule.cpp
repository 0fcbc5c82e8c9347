#include "integration/integrands.hpp"
#include "integration/quadrature_rules.hpp"

namespace integration {

using numdemo::real;
using numdemo::Real6;

QuadratureResults simpson_rule(std::int16_t n, Real6 h) {
  Real6 sum_f_odd = numdemo::real_zero;
  Real6 sum_f_even = numdemo::real_zero;
  Real6 sum_g_odd = numdemo::real_zero;
  Real6 sum_g_even = numdemo::real_zero;
  // The bound is formed in 32 bits: n - 1 for n = -32768 does not fit in 16.
  const std::int32_t last_index = std::int32_t{n} - 1;
  for (std::int32_t i = 1; i <= last_index; ++i) {
    const Real6 x = grid_point(static_cast<std::int16_t>(i), h);
    const bool even = i % 2 == 0;
    if (even) {
      sum_f_even = integrand_f(x) + sum_f_even;
    } else {
      sum_f_odd = integrand_f(x) + sum_f_odd;
    }
    if (even) {
      sum_g_even = integrand_g(x) + sum_g_even;
    } else {
      sum_g_odd = integrand_g(x) + sum_g_odd;
    }
  }
  const Real6 zero = numdemo::real_zero;
  const Real6 one = numdemo::real_one;
  const Real6 two = real(2);
  const Real6 three = real(3);
  const Real6 four = real(4);
  return {
      .result_f =
          ((((integrand_f(zero) + four * sum_f_odd) + two * sum_f_even) + integrand_f(one)) * h) /
          three,
      .result_g =
          ((((integrand_g(zero) + four * sum_g_odd) + two * sum_g_even) + integrand_g(one)) * h) /
          three,
  };
}

}  // namespace integration
