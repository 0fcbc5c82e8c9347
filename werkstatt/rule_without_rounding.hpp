// The quadrature rules without rounding: each rule of integration/quadrature_rules.hpp, its own
// formula, taken at the exact points x_i = i / n in double-double arithmetic, far beyond the
// formats it judges.
//
// f(i/n) = 4 sqrt((n - i)(n + i)) / n has its root taken of an exact integer. g(i/n) = q^i + 1
// with q = e^(1/n) from the reference library, the powers as a running product. Each point
// value then carries a relative error below about 2^-102 (f) or i * 2^-102 (g), each sum adds
// below 2^-104 of its size per term: for every n the programs accept the result lies within
// about 2 * 10^-28 of the exact rule, and the tests hold it to 10^-26 against MPFR at 256 bits.
#pragma once

#include <cstdint>

#include "numdemo/number_operations.hpp"
#include "reference/double_double.hpp"
#include "werkstatt/rule_sums.hpp"

namespace werkstatt {

using reference::DoubleDouble;

DoubleDouble rule_without_rounding(std::size_t rule, Integrand integrand, std::int16_t n);

// pi and e, the integrals of f and g, to double-double precision.
DoubleDouble integral_of(Integrand integrand);

// The number type of the rules without rounding: a double-double whose sum of two values of one
// sign takes the cheaper sum (every value a rule sums is positive: f is on [0;1), g
// everywhere), and the accurate one otherwise.
struct Unrounded {
  DoubleDouble value;
};

Unrounded operator+(Unrounded a, Unrounded b);
Unrounded operator*(Unrounded a, Unrounded b);
Unrounded operator/(Unrounded a, Unrounded b);

// The rule without rounding from a table of the values of ExactValues at the points
// 0 .. count - 1.
DoubleDouble rule_without_rounding(std::size_t rule, Integrand integrand, std::int16_t n,
                                   const Unrounded* table, std::size_t count);

// The integrand at the exact points i / n, asked for in rising i, and the step that the rule
// takes them with. f scaled by n: f(i/n) * n = 4 sqrt((n - i)(n + i)), its root taken of an
// exact integer, f(0) * n = 4n and f(1) = 0; the rule, linear in its values and in h, takes them
// with h / n. g(i/n) = q^i + 1 with q = e^(1/n), the powers as a running product, g(0) = 2 and
// g(1) = e + 1.
class ExactValues {
 public:
  ExactValues() = default;
  ExactValues(Integrand integrand, std::int16_t n);

  Unrounded at(std::int16_t i);
  Unrounded at_zero() const;
  Unrounded at_one() const;
  Unrounded step() const;

 private:
  Integrand integrand_ = Integrand::f;
  std::int32_t n_ = 1;
  // q = e^(1/n) and its power q^index, from the first point of g asked for.
  DoubleDouble q_;
  DoubleDouble power_;
  std::int32_t index_ = 0;
};

}  // namespace werkstatt

// The rules ask their number type only for whole numbers.
template <>
struct numdemo::NumberOperations<werkstatt::Unrounded> {
  static werkstatt::Unrounded from_integer(std::int32_t i) { return {{static_cast<double>(i), 0}}; }
};
