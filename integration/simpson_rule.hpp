// The composite Simpson rule, simpson_sums.
#pragma once

#include <cstdint>

#include "integration/rule_facts.hpp"
#include "numdemo/number_operations.hpp"

namespace integration {

struct SimpsonRule {
  static constexpr RuleFacts facts{
      .name = "simpson",
      .program = "simpson_sums",
      .help_line = "Zeigt die Simpson-Summen (zusammengesetzte Simpsonregel, n gerade)\n",
      .texts =
          {
              .title = "                     BERECHNUNG DER SIMPSON-SUMMEN",
              .count_prompt = "             Anzahl der Teilintervalle n (gerade Zahl) = ",
              .label_f = "            Simpson-Summe der Funktion f(x) = ",
              .label_g = "            Simpson-Summe der Funktion g(x) = ",
              .blank_lines_before_question = 1,
          },
      .short_title = "Simpson",
      .chart_title = "Simpsonregel",
      .order_f = {3, 2},
      .order_g = {4, 1},
      .pieces = PieceShape::parabolas,
      .odd_count_note =
          "für ungerades n bekommt das letzte Teilintervall nur (f(xₙ₋₁) + f(1))·h/3, zwei "
          "Drittel seines Trapezes",
  };

  // h/3 * (v(0) + 4 * (odd-index sum) + 2 * (even-index sum) + v(1)) over x_1 ... x_(n-1), in
  // this association. An odd n is not refused: its last interior point then has an even index
  // and weight 2.
  template <typename Number, typename Values>
  static Number sum(std::int16_t n, Number h, Values value) {
    using Operations = numdemo::NumberOperations<Number>;
    const Number two = Operations::from_integer(2);
    const Number three = Operations::from_integer(3);
    const Number four = Operations::from_integer(4);
    Number sum_odd = Operations::from_integer(0);
    Number sum_even = Operations::from_integer(0);
    // The bound is formed in 32 bits: n - 1 for n = -32768 does not fit in 16.
    const std::int32_t last_index = std::int32_t{n} - 1;
    for (std::int32_t i = 1; i <= last_index; ++i) {
      const Number v = value.at(static_cast<std::int16_t>(i));
      if (i % 2 == 0) {
        sum_even = v + sum_even;
      } else {
        sum_odd = v + sum_odd;
      }
    }
    return ((((value.at_zero() + four * sum_odd) + two * sum_even) + value.at_one()) * h) / three;
  }
};

static_assert(detail::has_layout(SimpsonRule::facts.texts.title, 21, 50));
static_assert(detail::has_layout(SimpsonRule::facts.texts.count_prompt, 13, 57));
static_assert(detail::has_layout(SimpsonRule::facts.texts.label_f, 12, 46));
static_assert(detail::has_layout(SimpsonRule::facts.texts.label_g, 12, 46));

}  // namespace integration
