// The composite quadrature rules over [0;1] with n subintervals of width h = 1/n: the one list
// of them that the programs, real6_eval, the charts, the Werkstatt and the benchmark read, and
// that the build exports for the pages (generated/rules.json, write_rule_list.cpp).
//
// Each rule is a type of its own header: its RuleFacts and its formula, written once over the
// number type and over the values of one integrand (grid_values.hpp). Its closing formula has
// a fixed association, and each step is one operation of the number type. No rule checks n:
// for n <= 1 (n <= 0 for the rectangle rule) no point is summed, and the closing formula alone
// gives the result. A rule is linear in its values and in h.
//
// A new rule is one more header and one more name in QuadratureRules; the checks below, the
// program's entry point (integration_program.cpp), the export and the tests say what else it
// lacks.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <tuple>

#include "integration/grid_values.hpp"
#include "integration/maclaurin_rule.hpp"
#include "integration/rectangle_rule.hpp"
#include "integration/rule_facts.hpp"
#include "integration/simpson_rule.hpp"
#include "integration/trapezoid_rule.hpp"
#include "numdemo/real6.hpp"

namespace integration {

// The results of one rule for f and for g, in the rule's number type.
template <typename Number>
struct QuadraturePair {
  Number result_f;
  Number result_g;
};

using QuadratureResults = QuadraturePair<numdemo::Real6>;

// A rule as the dialogue calls it: n and h, and the sums for f and for g.
using QuadratureRule = QuadratureResults (*)(std::int16_t n, numdemo::Real6 h);

// The rules, each named once; a rule is known elsewhere by its place in the list.
template <typename... Rules>
struct RuleList {
  static constexpr std::size_t count = sizeof...(Rules);
  static constexpr std::array<RuleFacts, count> facts{Rules::facts...};

  // One fact of every rule, in the list's order: project(facts) of each. Code that reads a rule's
  // facts at run time takes the columns it needs, so that it holds no other facts.
  template <typename Project>
  static constexpr auto column(Project project) {
    return std::array{project(Rules::facts)...};
  }

  // The rule at a place, for code that knows its rule when it is built.
  template <std::size_t rule>
  using Rule = std::tuple_element_t<rule, std::tuple<Rules...>>;

  // The rule's sum of the values given, in their number type.
  template <typename Number, typename Values>
  static Number sum(std::size_t rule, std::int16_t n, Number h, Values values) {
    using Sum = Number (*)(std::int16_t, Number, Values);
    static constexpr Sum sums[] = {&Rules::template sum<Number, Values>...};
    return sums[rule](n, h, values);
  }
};

// In the order of the programs' list, the charts' rows and the pages' choices.
using QuadratureRules = RuleList<TrapezoidRule, SimpsonRule, MaclaurinRule, RectangleRule>;

inline constexpr const std::array<RuleFacts, QuadratureRules::count>& quadrature_rules =
    QuadratureRules::facts;

inline constexpr auto rule_names =
    QuadratureRules::column([](const RuleFacts& rule) { return rule.name; });
inline constexpr auto rule_programs =
    QuadratureRules::column([](const RuleFacts& rule) { return rule.program; });

// The place of the rule of that name (trapezoid, ...), or of the rule that program runs.
constexpr std::optional<std::size_t> rule_named(std::string_view name) {
  for (std::size_t i = 0; i < rule_names.size(); ++i) {
    if (rule_names[i] == name) return i;
  }
  return std::nullopt;
}
constexpr std::optional<std::size_t> rule_of_program(std::string_view program) {
  for (std::size_t i = 0; i < rule_programs.size(); ++i) {
    if (rule_programs[i] == program) return i;
  }
  return std::nullopt;
}

// One integrand's sum as the program computes it: the rule over that integrand's values at the
// grid points of step h.
template <typename Number>
Number program_sum(std::size_t rule, Integrand integrand, std::int16_t n, Number h) {
  return QuadratureRules::sum(rule, n, h, generic::ValuesOnGrid<Number>{h, integrand});
}

// Both sums, f's first: what the dialogue prints. Every step is a pure operation of the number
// type, so each sum has the bits it had when both were summed in one pass.
template <typename Number>
QuadraturePair<Number> program_sums(std::size_t rule, std::int16_t n, Number h) {
  const Number result_f = program_sum(rule, Integrand::f, n, h);
  const Number result_g = program_sum(rule, Integrand::g, n, h);
  return {result_f, result_g};
}

// The Real6 rule at a place known when the program is built: that rule alone, f's sum first.
template <std::size_t rule>
QuadratureResults program_rule_at(std::int16_t n, numdemo::Real6 h) {
  using Rule = QuadratureRules::Rule<rule>;
  const numdemo::Real6 result_f =
      Rule::sum(n, h, generic::ValuesOnGrid<numdemo::Real6>{h, Integrand::f});
  const numdemo::Real6 result_g =
      Rule::sum(n, h, generic::ValuesOnGrid<numdemo::Real6>{h, Integrand::g});
  return {result_f, result_g};
}

// The same for a place known when the program runs (real6_eval, the tests):
// quadrature_rules.cpp.
QuadratureRule program_rule(std::size_t rule);

namespace detail {
constexpr bool every_rule(bool (*has)(const RuleFacts&)) {
  return std::all_of(quadrature_rules.begin(), quadrature_rules.end(), has);
}
constexpr bool distinct(std::string_view RuleFacts::* field) {
  for (std::size_t i = 0; i < quadrature_rules.size(); ++i) {
    for (std::size_t j = 0; j < i; ++j) {
      if (quadrature_rules[i].*field == quadrature_rules[j].*field) return false;
    }
  }
  return true;
}
constexpr bool is_word(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
  });
}
}  // namespace detail

// What every user of the list takes for granted of each entry.
static_assert(detail::every_rule([](const RuleFacts& r) { return detail::is_word(r.name); }),
              "every rule has a name of lower-case letters, for addresses and command lines");
static_assert(detail::every_rule([](const RuleFacts& r) { return detail::is_word(r.program); }),
              "every rule has a program");
static_assert(detail::distinct(&RuleFacts::name) && detail::distinct(&RuleFacts::program),
              "no two rules share a name or a program");
static_assert(detail::every_rule([](const RuleFacts& r) { return r.help_line.ends_with('\n'); }),
              "every rule's program has the first line of its --help");
static_assert(detail::every_rule([](const RuleFacts& r) {
                return r.texts.count_prompt.ends_with("= ") && r.texts.label_f.ends_with("= ") &&
                       r.texts.label_g.ends_with("= ") && !r.texts.title.empty() &&
                       (r.texts.blank_lines_before_question == 1 ||
                        r.texts.blank_lines_before_question == 2);
              }),
              "every rule's program has its title, prompt and labels");
static_assert(detail::every_rule([](const RuleFacts& r) {
                return !r.short_title.empty() && !r.chart_title.empty();
              }),
              "every rule has its titles for the Werkstatt and the charts");
static_assert(detail::every_rule([](const RuleFacts& r) {
                return r.order_f.numerator > 0 && r.order_f.denominator > 0 &&
                       r.order_g.numerator > 0 && r.order_g.denominator > 0;
              }),
              "every rule has the orders of its error for f and g, which the charts draw");

}  // namespace integration
