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

#include "reference/double_double.hpp"
#include "werkstatt/rule_sums.hpp"

namespace werkstatt {

using reference::DoubleDouble;

DoubleDouble rule_without_rounding(std::size_t rule, Integrand integrand, std::int16_t n);

// pi and e, the integrals of f and g, to double-double precision.
DoubleDouble integral_of(Integrand integrand);

}  // namespace werkstatt
