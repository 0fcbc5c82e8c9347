// Everything quadratur.html shows of one calculation: the sum in Real6 as the program computes
// it, the same steps in double, the integral, and each error split into the method's part (the
// same rule without rounding) and the rounding's.
#pragma once

#include <cstdint>

#include "numdemo/real6.hpp"
#include "reference/double_double.hpp"
#include "werkstatt/rule_sums.hpp"

namespace werkstatt {

using reference::DoubleDouble;

struct QuadratureView {
  std::size_t rule = 0;  // its place in integration/quadrature_rules.hpp
  Integrand integrand = Integrand::f;
  std::int16_t n = 0;
  numdemo::Real6 real6;
  double in_double = 0;
  DoubleDouble integral;             // pi or e
  DoubleDouble exact_rule;           // the rule without rounding
  double error = 0;                  // real6 - integral
  double method_error = 0;           // exact_rule - integral
  double rounding_error = 0;         // real6 - exact_rule
  double double_error = 0;           // in_double - integral
  double double_rounding_error = 0;  // in_double - exact_rule
};

// For every n but 0, as the programs take it.
QuadratureView view_quadrature(std::size_t rule, Integrand integrand, std::int16_t n);

}  // namespace werkstatt
