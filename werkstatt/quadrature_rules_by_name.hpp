// The four rules of the integration programs by the names real6_eval and the page addresses use,
// with each one's program, its German title and its instances: the Real6 one for a single
// integrand (the same steps as the program's, integrand for integrand) and the double one.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "integration/quadrature_rules.hpp"
#include "numdemo/real6.hpp"

namespace werkstatt {

enum class Rule { trapezoid, simpson, maclaurin, rectangle };
enum class Integrand { f, g };

struct RuleEntry {
  Rule rule;
  std::string_view name;     // trapezoid, simpson, maclaurin, rectangle
  std::string_view program;  // trapezoid_sums, ...
  std::string_view title;    // Trapez, ...
};

const RuleEntry& rule_entry(Rule rule);
std::optional<Rule> rule_named(std::string_view name);

// The step h = 1 / real(n) as the dialogue forms it.
numdemo::Real6 program_step(std::int16_t n);

// The rule's sum of one integrand in Real6, with the program's step: the bits of the program's
// result for that integrand.
numdemo::Real6 real6_sum(Rule rule, Integrand integrand, std::int16_t n);
// The same steps in double.
double double_sum(Rule rule, Integrand integrand, std::int16_t n);

}  // namespace werkstatt
