// A rule of the integration programs (its place in integration/quadrature_rules.hpp) over one
// integrand, with the program's step h = 1 / real(n): in Real6 the bits of the program's result
// for that integrand, and the same steps in double.
#pragma once

#include <cstddef>
#include <cstdint>

#include "integration/quadrature_rules.hpp"
#include "numdemo/real6.hpp"

namespace werkstatt {

using integration::Integrand;

numdemo::Real6 real6_sum(std::size_t rule, Integrand integrand, std::int16_t n);
double double_sum(std::size_t rule, Integrand integrand, std::int16_t n);

}  // namespace werkstatt
