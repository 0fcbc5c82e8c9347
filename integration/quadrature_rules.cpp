// The Real6 instance of each rule, both integrands, as the dialogue and real6_eval call it.
#include "integration/quadrature_rules.hpp"

namespace integration {

namespace {

template <std::size_t... rules>
constexpr std::array<QuadratureRule, sizeof...(rules)> instances(std::index_sequence<rules...>) {
  return {&program_rule_at<rules>...};
}

constexpr std::array<QuadratureRule, QuadratureRules::count> rules =
    instances(std::make_index_sequence<QuadratureRules::count>());

}  // namespace

QuadratureRule program_rule(std::size_t rule) {
  return rules[rule];
}

}  // namespace integration
