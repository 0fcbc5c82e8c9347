// The integrands and the grid points written once over the number type.
//
// The programs use the Real6 instance (integrands.hpp); a second instance in another number type
// runs the very same steps, in the same order and association, so that the two can be compared
// step for step. Each step is one operation of the number type, rounded on its own.
//
// A number type supplies + - * / and, through a specialisation of NumberOperations, the
// conversion of a whole number and its square root and exponential.
#pragma once

#include <cstdint>

#include "numdemo/real6.hpp"

namespace integration {

// What the formulas take from a number type beyond its four operations:
//   static Number from_integer(std::int32_t i)   i exactly
//   static Number square_root(Number x)
//   static Number exponential(Number x)
template <typename Number>
struct NumberOperations;

template <>
struct NumberOperations<numdemo::Real6> {
  static constexpr numdemo::Real6 from_integer(std::int32_t i) { return numdemo::real(i); }
  static numdemo::Real6 square_root(numdemo::Real6 x) { return numdemo::real_sqrt(x); }
  static numdemo::Real6 exponential(numdemo::Real6 x) { return numdemo::real_exp(x); }
};

// The formulas write 0, 1 and 2 as converted integers; in Real6 these are the very bytes of the
// stored constants.
static_assert(numdemo::real(0).word() == numdemo::real_zero.word());
static_assert(numdemo::real(1).word() == numdemo::real_one.word());
static_assert(numdemo::real(2).word() == numdemo::real_two.word());

namespace generic {

// f(x) = 4 * sqrt(1 - x*x): the square, its complement, the root, times 4.
template <typename Number>
Number integrand_f(Number x) {
  using Operations = NumberOperations<Number>;
  const Number square = x * x;
  const Number complement = Operations::from_integer(1) - square;
  const Number root = Operations::square_root(complement);
  return root * Operations::from_integer(4);
}

// g(x) = e^x + 1.
template <typename Number>
Number integrand_g(Number x) {
  using Operations = NumberOperations<Number>;
  return Operations::exponential(x) + Operations::from_integer(1);
}

// real(i) * h + 0. Adding the interval's lower bound 0 leaves the product as it is; it stays as
// the step of the general formula a + i*h.
template <typename Number>
Number grid_point(std::int16_t i, Number h) {
  using Operations = NumberOperations<Number>;
  return Operations::from_integer(i) * h + Operations::from_integer(0);
}

}  // namespace generic

}  // namespace integration
