/*
 * Instantiates the generic trapezoid rule for Real6, summing both integrands.
 */
#include "integration/quadrature_rule_templates.hpp"

namespace integration {

QuadratureResults trapezoid_rule(std::int16_t n, numdemo::Real6 h) {
  return generic::trapezoid_rule(n, h);
}

}  // namespace integration
