#include "werkstatt/rule_sums.hpp"

#include "charts/double_operations.hpp"

namespace werkstatt {

numdemo::Real6 real6_sum(std::size_t rule, Integrand integrand, std::int16_t n) {
  return integration::program_sum(rule, integrand, n,
                                  integration::generic::step_width<numdemo::Real6>(n));
}

double double_sum(std::size_t rule, Integrand integrand, std::int16_t n) {
  return integration::program_sum(rule, integrand, n, integration::generic::step_width<double>(n));
}

}  // namespace werkstatt
