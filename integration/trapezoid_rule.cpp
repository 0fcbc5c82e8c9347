#include "integration/integrands.hpp"
#include "integration/quadrature_rules.hpp"

namespace integration {

using numdemo::real;
using numdemo::Real6;

QuadratureResults trapezoid_rule(std::int16_t n, Real6 h) {
  Real6 sum_f = numdemo::real_zero;
  Real6 sum_g = numdemo::real_zero;
  // The bound is formed in 32 bits: n - 1 for n = -32768 does not fit in 16.
  const std::int32_t last_index = std::int32_t{n} - 1;
  for (std::int32_t i = 1; i <= last_index; ++i) {
    const Real6 x = grid_point(static_cast<std::int16_t>(i), h);
    sum_f = integrand_f(x) + sum_f;
    sum_g = integrand_g(x) + sum_g;
  }
  const Real6 zero = numdemo::real_zero;
  const Real6 one = numdemo::real_one;
  const Real6 two = real(2);
  return {
      .result_f = (((integrand_f(zero) + two * sum_f) + integrand_f(one)) * h) / two,
      .result_g = (((integrand_g(zero) + two * sum_g) + integrand_g(one)) * h) / two,
  };
}

}  // namespace integration
