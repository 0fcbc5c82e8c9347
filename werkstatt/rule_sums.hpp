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

// A rule's values from a table filled in advance where it has them (the value at the point i at
// [i]), else from the source. A sum whose values are computed a part at a time
// (error_grid.hpp) and a sum in one go are then the same instance of the rule, and the page's
// module holds one instance of each rule for each number type.
template <typename Number, typename Source>
struct TabledValues {
  Source source;
  const Number* table = nullptr;
  std::size_t count = 0;  // the points 0 .. count - 1 in the table

  Number at(std::int16_t i) {
    const auto k = static_cast<std::size_t>(i);
    return k < count ? table[k] : source.at(i);
  }
  Number at_zero() const { return source.at_zero(); }
  Number at_one() const { return source.at_one(); }
};

// The sums, from a table of the values at the points 0 .. count - 1 where one is given.
numdemo::Real6 real6_sum(std::size_t rule, Integrand integrand, std::int16_t n,
                         const numdemo::Real6* table = nullptr, std::size_t count = 0);
double double_sum(std::size_t rule, Integrand integrand, std::int16_t n,
                  const double* table = nullptr, std::size_t count = 0);

}  // namespace werkstatt
