// The four composite quadrature rules over [0;1] with n subintervals of width h = 1/n, in Real6.
//
// Every rule sums both integrands in one pass over the points and closes with its own formula in
// a fixed association; each step is one Real6 operation. No rule checks n: for n <= 1 (n <= 0
// for the rectangle rule) no point is summed, and the closing formula alone gives the result.
// The steps are written once, over the number type, in quadrature_rule_templates.hpp; these
// functions are its Real6 instance.
#pragma once

#include <cstdint>

#include "numdemo/real6.hpp"

namespace integration {

// The results of one rule for f and for g, in the rule's number type.
template <typename Number>
struct QuadraturePair {
  Number result_f;
  Number result_g;
};

using QuadratureResults = QuadraturePair<numdemo::Real6>;

// A rule takes n and h and answers the sums for f and for g.
using QuadratureRule = QuadratureResults (*)(std::int16_t n, numdemo::Real6 h);

// h/2 * (f(0) + 2 * (f(x_1) + ... + f(x_(n-1))) + f(1)).
QuadratureResults trapezoid_rule(std::int16_t n, numdemo::Real6 h);

// h/3 * (f(0) + 4 * (odd-index sum) + 2 * (even-index sum) + f(1)) over x_1 ... x_(n-1). An odd n
// is not refused: its last interior point then has an even index and weight 2.
QuadratureResults simpson_rule(std::int16_t n, numdemo::Real6 h);

// 2h * (f(x_1) + f(x_3) + ...) over the odd indices up to n - 1: each pair of subintervals
// contributes the value at its midpoint.
QuadratureResults maclaurin_rule(std::int16_t n, numdemo::Real6 h);

// h * (f(x_1) + ... + f(x_n)), the right end points; the last point is real(n) * h, not 1.
QuadratureResults rectangle_rule(std::int16_t n, numdemo::Real6 h);

}  // namespace integration
