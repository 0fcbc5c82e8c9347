/*
 * Instantiates the generic midpoint rule for Real6, summing both integrands.
 */
#include "integration/quadrature_rule_templates.hpp"

namespace integration {

QuadratureResults maclaurin_rule(std::int16_t n, numdemo::Real6 h) {
  return generic::maclaurin_rule(n, h);
}

}  // namespace integration
