// The two integrands over [0;1] and the points at which the rules evaluate them.
//
// Each step is one Real6 operation, rounded on its own, in the order written once for every
// number type in integrand_templates.hpp: the demonstrators exist to show those roundings in the
// last printed digits.
#pragma once

#include <cstdint>

#include "numdemo/real6.hpp"

namespace integration {

// f(x) = 4 * sqrt(1 - x*x), whose integral over [0;1] is pi. f(0) = 4 and f(1) = 0 exactly.
numdemo::Real6 integrand_f(numdemo::Real6 x);

// g(x) = e^x + 1, whose integral over [0;1] is e. g(0) = 2 exactly.
numdemo::Real6 integrand_g(numdemo::Real6 x);

// The point of index i: real(i) * h + 0, formed anew from the index every time rather than by
// adding h to the previous point, so that no rounding error accumulates along the grid.
numdemo::Real6 grid_point(std::int16_t i, numdemo::Real6 h);

}  // namespace integration
