#include "integration/integrands.hpp"
#include "integration/quadrature_rules.hpp"

namespace integration {

using numdemo::real;
using numdemo::Real6;

QuadratureResults maclaurin_rule(std::int16_t n, Real6 h) {
  Real6 sum_f = numdemo::real_zero;
  Real6 sum_g = numdemo::real_zero;
  // In 32 bits both the bound n - 1 for n = -32768 and the step past i = 32765 fit.
  const std::int32_t last_index = std::int32_t{n} - 1;
  for (std::int32_t i = 1; i <= last_index; i += 2) {
    const Real6 x = grid_point(static_cast<std::int16_t>(i), h);
    sum_f = integrand_f(x) + sum_f;
    sum_g = integrand_g(x) + sum_g;
  }
  // The sum is multiplied by h first, and that product is doubled.
  const Real6 two = real(2);
  return {
      .result_f = two * (sum_f * h),
      .result_g = two * (sum_g * h),
  };
}

}  // namespace integration
