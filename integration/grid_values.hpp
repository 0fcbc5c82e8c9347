// The step and the values a rule sums, as the programs form them, written once over the number
// type.
//
// A rule (its header, listed in quadrature_rules.hpp) is written over the values of one
// integrand: it asks for the value at the grid point of index i, at 0 and at 1, and closes with
// its formula in h. ValuesOnGrid gives it the programs' values, each step one operation of the
// number type; other sources give other values at the same points (the rules without rounding of
// the Werkstatt).
#pragma once

#include <cstdint>

#include "integration/integrand_templates.hpp"
#include "numdemo/number_operations.hpp"

namespace integration {

// The two integrands on [0;1]: f(x) = 4 * sqrt(1 - x*x), whose integral is pi, and
// g(x) = e^x + 1, whose integral is e.
enum class Integrand { f, g };

namespace generic {

// The step h = 1 / n as the dialogue forms it: n converted, and 1 divided by it.
template <typename Number>
Number step_width(std::int16_t n) {
  using Operations = numdemo::NumberOperations<Number>;
  return Operations::from_integer(1) / Operations::from_integer(n);
}

// One integrand at the points real(i) * h + 0 and at the ends 0 and 1, the values the programs
// sum. Each value is formed anew from its point: asked twice, it gives the same bits twice.
template <typename Number>
struct ValuesOnGrid {
  Number h;
  Integrand integrand = Integrand::f;

  Number of(Number x) const { return integrand == Integrand::f ? integrand_f(x) : integrand_g(x); }
  Number at(std::int16_t i) const { return of(grid_point(i, h)); }
  Number at_zero() const { return of(numdemo::NumberOperations<Number>::from_integer(0)); }
  Number at_one() const { return of(numdemo::NumberOperations<Number>::from_integer(1)); }
};

}  // namespace generic

}  // namespace integration
