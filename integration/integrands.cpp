#include "integration/integrands.hpp"

namespace integration {

using numdemo::real;
using numdemo::Real6;

Real6 integrand_f(Real6 x) {
  const Real6 square = x * x;
  const Real6 complement = numdemo::real_one - square;
  const Real6 root = numdemo::real_sqrt(complement);
  return root * real(4);
}

Real6 integrand_g(Real6 x) {
  return numdemo::real_exp(x) + numdemo::real_one;
}

Real6 grid_point(std::int16_t i, Real6 h) {
  // Adding the interval's lower bound 0 leaves the product as it is; it stays as the step of
  // the general formula a + i*h.
  return real(i) * h + numdemo::real_zero;
}

}  // namespace integration
