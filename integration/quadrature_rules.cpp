// The Real6 instances of the four rules, the functions the programs and real6_eval call.
#include "integration/quadrature_rules.hpp"

#include "integration/quadrature_rule_templates.hpp"

namespace integration {

QuadratureResults trapezoid_rule(std::int16_t n, numdemo::Real6 h) {
  return generic::trapezoid_rule(n, h);
}

QuadratureResults simpson_rule(std::int16_t n, numdemo::Real6 h) {
  return generic::simpson_rule(n, h);
}

QuadratureResults maclaurin_rule(std::int16_t n, numdemo::Real6 h) {
  return generic::maclaurin_rule(n, h);
}

QuadratureResults rectangle_rule(std::int16_t n, numdemo::Real6 h) {
  return generic::rectangle_rule(n, h);
}

}  // namespace integration
