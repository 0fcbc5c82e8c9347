/*
 * Runs a quadrature rule on one integrand, with a single template serving both number types, so
 * step, values and summing all follow the type of the table pointer.
 */
#include "werkstatt/rule_sums.hpp"

#include "charts/double_operations.hpp"

namespace werkstatt {

namespace {

template <typename Number>
Number sum_of(std::size_t rule, Integrand integrand, std::int16_t n, const Number* table,
              std::size_t count) {
  using Values = integration::generic::ValuesOnGrid<Number>;
  const Number h = integration::generic::step_width<Number>(n);
  // With count 3, at(0) to at(2) read the table and at(3) computes; count 0 never touches the null
  // pointer. The table must match this integrand and n, which nothing checks here.
  return integration::QuadratureRules::sum(
      rule, n, h, TabledValues<Number, Values>{Values{h, integrand}, table, count});
}

}  // namespace

numdemo::Real6 real6_sum(std::size_t rule, Integrand integrand, std::int16_t n,
                         const numdemo::Real6* table, std::size_t count) {
  return sum_of(rule, integrand, n, table, count);
}

double double_sum(std::size_t rule, Integrand integrand, std::int16_t n, const double* table,
                  std::size_t count) {
  return sum_of(rule, integrand, n, table, count);
}

}  // namespace werkstatt
