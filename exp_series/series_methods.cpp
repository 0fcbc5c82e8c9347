#include "exp_series/series_methods.hpp"

namespace exp_series {

using numdemo::real;
using numdemo::Real6;
using numdemo::real_abs;
using numdemo::real_one;
using numdemo::real_sqr;
using numdemo::real_two;

std::int16_t term_count = 0;

namespace {

// The next term of the series from the previous one: (term * x) / n, with n the pass number
// just counted. Multiplying first and dividing second is what the screen's digits rely on.
Real6 next_term(Real6 term, Real6 x) {
  const Real6 k = real(term_count);
  const Real6 p = term * x;
  return p / k;
}

}  // namespace

Real6 exp_series_unstable(Real6 x) {
  Real6 sum = real_one;
  Real6 term = real_one;
  term_count = 0;
  do {
    ++term_count;
    term = next_term(term, x);
    sum = sum + term;
  } while (real_abs(term) > term_threshold);
  return sum;
}

HalvedArgument halve_to_unit_range(Real6 x) {
  HalvedArgument halved{x, 0};
  while (real_abs(halved.y) > real_one) {
    ++halved.halvings;
    halved.y = halved.y / real_two;
  }
  return halved;
}

Real6 exp_series_stable(Real6 x) {
  const HalvedArgument halved = halve_to_unit_range(x);
  Real6 sum = real_one;
  Real6 term = real_one;
  Real6 prev;
  term_count = 0;
  do {
    ++term_count;
    prev = sum;
    term = next_term(term, halved.y);
    sum = sum + term;
  } while (sum != prev);
  for (std::int16_t i = 0; i < halved.halvings; ++i) sum = real_sqr(sum);
  return sum;
}

}  // namespace exp_series
