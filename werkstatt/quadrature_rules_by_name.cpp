/*
 * Turns a rule, an integrand and a count n into the rule's sum, in Real6 or in double, and finds a
 * rule by its name. real6_sum and double_sum each form the step 1/n in their own format and pass
 * it on to run, which selects the template instance for the rule. n must not be 0, since both
 * divide by it.
 */
#include "werkstatt/quadrature_rules_by_name.hpp"

#include "charts/double_operations.hpp"
#include "integration/quadrature_rule_templates.hpp"

namespace werkstatt {

namespace {

using integration::generic::Integrands;

// rule_entry indexes this table by enumerator, so the rows must keep the order of Rule.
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
  // Reached only by a value outside the four enumerators; the pair is then value-initialized.
  return {};
}

template <typename Number>
Number sum_of(Rule rule, Integrand integrand, std::int16_t n, Number h) {
  // Each integrand has its own instance of the rule, and only the result it was asked for is read.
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

numdemo::Real6 program_step(std::int16_t n) {
  // The quotient is rounded to Real6 here, and that error enters the grid points formed from h.
  return numdemo::real_one / numdemo::real(n);
}

numdemo::Real6 real6_sum(Rule rule, Integrand integrand, std::int16_t n) {
  return sum_of(rule, integrand, n, program_step(n));
}

double double_sum(Rule rule, Integrand integrand, std::int16_t n) {
  // Both integrands in one pass: in double that costs a tenth of a millisecond more at n = 32766,
  // and four instances fewer in the page's module.
  const integration::QuadraturePair<double> sums =
      run<double, Integrands::both>(rule, n, integration::generic::step_width<double>(n));
  return integrand == Integrand::f ? sums.result_f : sums.result_g;
}

}  // namespace werkstatt
