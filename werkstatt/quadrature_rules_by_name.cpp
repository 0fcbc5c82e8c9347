#include "werkstatt/quadrature_rules_by_name.hpp"

#include "charts/double_operations.hpp"
#include "integration/quadrature_rule_templates.hpp"

namespace werkstatt {

namespace {

using integration::generic::Integrands;

constexpr RuleEntry entries[] = {
    {Rule::trapezoid, "trapezoid", "trapezoid_sums", "Trapez"},
    {Rule::simpson, "simpson", "simpson_sums", "Simpson"},
    {Rule::maclaurin, "maclaurin", "maclaurin_sums", "MacLaurin"},
    {Rule::rectangle, "rectangle", "rectangle_sums", "Rechteck"},
};

template <typename Number, Integrands which>
integration::QuadraturePair<Number> run(Rule rule, std::int16_t n, Number h) {
  switch (rule) {
    case Rule::trapezoid:
      return integration::generic::trapezoid_rule<Number, which>(n, h);
    case Rule::simpson:
      return integration::generic::simpson_rule<Number, which>(n, h);
    case Rule::maclaurin:
      return integration::generic::maclaurin_rule<Number, which>(n, h);
    case Rule::rectangle:
      return integration::generic::rectangle_rule<Number, which>(n, h);
  }
  return {};
}

template <typename Number>
Number sum_of(Rule rule, Integrand integrand, std::int16_t n, Number h) {
  if (integrand == Integrand::f) return run<Number, Integrands::f_only>(rule, n, h).result_f;
  return run<Number, Integrands::g_only>(rule, n, h).result_g;
}

}  // namespace

const RuleEntry& rule_entry(Rule rule) {
  return entries[static_cast<int>(rule)];
}

std::optional<Rule> rule_named(std::string_view name) {
  for (const RuleEntry& entry : entries) {
    if (entry.name == name) return entry.rule;
  }
  return std::nullopt;
}

numdemo::Real6 real6_sum(Rule rule, Integrand integrand, std::int16_t n) {
  const numdemo::Real6 h = numdemo::real_one / numdemo::real(n);
  return sum_of(rule, integrand, n, h);
}

double double_sum(Rule rule, Integrand integrand, std::int16_t n) {
  return sum_of(rule, integrand, n, integration::generic::step_width<double>(n));
}

}  // namespace werkstatt
