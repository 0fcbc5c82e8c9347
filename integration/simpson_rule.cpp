/*
 * Instantiates the generic Simpson rule for Real6, summing both integrands.
 */
#include "integration/quadrature_rule_templates.hpp"

namespace integration {

QuadratureResults simpson_rule(std::int16_t n, numdemo::Real6 h) {
  return generic::simpson_rule(n, h);
}

}  // namespace integration
