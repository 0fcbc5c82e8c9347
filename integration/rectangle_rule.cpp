/*
 * Instantiates the generic right-end-point rule for Real6, summing both integrands.
 */
#include "integration/quadrature_rule_templates.hpp"

namespace integration {

QuadratureResults rectangle_rule(std::int16_t n, numdemo::Real6 h) {
  return generic::rectangle_rule(n, h);
}

}  // namespace integration
