/*
 * Evaluates the shared integrand templates in Real6; without the generic:: qualifier each function
 * would call itself endlessly.
 */
#include "integration/integrands.hpp"

#include "integration/integrand_templates.hpp"

namespace integration {

using numdemo::Real6;

Real6 integrand_f(Real6 x) {
  return generic::integrand_f(x);
}

Real6 integrand_g(Real6 x) {
  return generic::integrand_g(x);
}

Real6 grid_point(std::int16_t i, Real6 h) {
  return generic::grid_point(i, h);
}

}  // namespace integration
