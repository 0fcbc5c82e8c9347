// The MacLaurin rule, maclaurin_sums: the midpoints of pairs of subintervals.
#pragma once

#include <cstdint>

#include "integration/rule_facts.hpp"
#include "numdemo/number_operations.hpp"

namespace integration {

struct MaclaurinRule {
  static constexpr RuleFacts facts{
      .name = "maclaurin",
      .program = "maclaurin_sums",
      .help_line = "Zeigt die MacLaurin-Summen (Mittelpunkte je zweier Teilintervalle, n gerade)\n",
      .texts =
          {
              .title = "                     BERECHNUNG DER MACLAURIN-SUMMEN",
              .count_prompt = "               Anzahl der Teilintervalle n (gerade Zahl) = ",
              .label_f = "              MacLaurin-Summe der Funktion f(x) = ",
              .label_g = "              MacLaurin-Summe der Funktion g(x) = ",
              .blank_lines_before_question = 2,
          },
      .short_title = "MacLaurin",
      .chart_title = "MacLaurin-Regel (Mittelpunkte)",
      .order_f = {3, 2},
      .order_g = {2, 1},
      .pieces = PieceShape::pair_midpoints,
      .odd_count_note = "für ungerades n bleibt das letzte Teilintervall ohne Mittelpunkt",
  };

  // 2h * (v(x_1) + v(x_3) + ...) over the odd indices up to n - 1: each pair of subintervals
  // contributes the value at its midpoint. The sum is multiplied by h first, and that product
  // is doubled.
  template <typename Number, typename Values>
  static Number sum(std::int16_t n, Number h, Values value) {
    using Operations = numdemo::NumberOperations<Number>;
    Number sum = Operations::from_integer(0);
    // In 32 bits both the bound n - 1 for n = -32768 and the step past i = 32765 fit.
    const std::int32_t last_index = std::int32_t{n} - 1;
    for (std::int32_t i = 1; i <= last_index; i += 2) {
      sum = value.at(static_cast<std::int16_t>(i)) + sum;
    }
    return Operations::from_integer(2) * (sum * h);
  }
};

static_assert(detail::has_layout(MaclaurinRule::facts.texts.title, 21, 52));
static_assert(detail::has_layout(MaclaurinRule::facts.texts.count_prompt, 15, 59));
static_assert(detail::has_layout(MaclaurinRule::facts.texts.label_f, 14, 50));
static_assert(detail::has_layout(MaclaurinRule::facts.texts.label_g, 14, 50));

}  // namespace integration
