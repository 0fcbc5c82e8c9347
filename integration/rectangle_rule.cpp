#include "integration/integrands.hpp"
#include "integration/quadrature_rules.hpp"

namespace integration {

using numdemo::Real6;

QuadratureResults rectangle_rule(std::int16_t n, Real6 h) {
  Real6 sum_f = numdemo::real_zero;
  Real6 sum_g = numdemo::real_zero;
  // A 32-bit index, so that the loop can step past i = 32767 and end there.
  for (std::int32_t i = 1; i <= std::int32_t{n}; ++i) {
    // real(n) * (1/real(n)) never exceeds 1, so f's square root never sees a negative value.
    const Real6 x = grid_point(static_cast<std::int16_t>(i), h);
    sum_f = integrand_f(x) + sum_f;
    sum_g = integrand_g(x) + sum_g;
  }
  return {
      .result_f = sum_f * h,
      .result_g = sum_g * h,
  };
}

}  // namespace integration
