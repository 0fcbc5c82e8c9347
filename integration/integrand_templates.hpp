// The integrands and the grid points written once over the number type.
//
// The programs use the Real6 instance (integrands.hpp); a second instance in another number type
// runs the very same steps, in the same order and association, so that the two can be compared
// step for step. Each step is one operation of the number type, rounded on its own.
//
// A number type supplies + - * / and, through its numdemo::NumberOperations, the conversion of a
// whole number and its square root and exponential.
#pragma once

#include <cstdint>

#include "numdemo/number_operations.hpp"

namespace integration {

namespace generic {

// f(x) = 4 * sqrt(1 - x*x): the square, its complement, the root, times 4.
template <typename Number>
Number integrand_f(Number x) {
  using Operations = numdemo::NumberOperations<Number>;
  const Number square = x * x;
  const Number complement = Operations::from_integer(1) - square;
  const Number root = Operations::square_root(complement);
  return root * Operations::from_integer(4);
}

// g(x) = e^x + 1.
template <typename Number>
Number integrand_g(Number x) {
  using Operations = numdemo::NumberOperations<Number>;
  return Operations::exponential(x) + Operations::from_integer(1);
}

// real(i) * h + 0. Adding the interval's lower bound 0 leaves the product as it is; it stays as
// the step of the general formula a + i*h.
template <typename Number>
Number grid_point(std::int16_t i, Number h) {
  using Operations = numdemo::NumberOperations<Number>;
  return Operations::from_integer(i) * h + Operations::from_integer(0);
}

}  // namespace generic

}  // namespace integration
