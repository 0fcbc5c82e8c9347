// The composite trapezoid rule, trapezoid_sums.
#pragma once

#include <cstdint>

#include "integration/rule_facts.hpp"
#include "numdemo/number_operations.hpp"

namespace integration {

// Pairs the constant facts of the trapezoid rule with its formula. The sum takes n, h and an
// object that yields one integrand's values, so the same steps serve either integrand and any
// number type with NumberOperations.
struct TrapezoidRule {
  // Constant expressions, so the asserts below can check the texts at build time. By the orders
  // given here, doubling n divides the error by about 2.83 for f and by 4 for g.
  static constexpr RuleFacts facts{
      .name = "trapezoid",
      .program = "trapezoid_sums",
      .help_line = "Zeigt die Trapez-Summen (zusammengesetzte Trapezregel)\n",
      .texts =
          {
              .title = "                      BERECHNUNG DER TRAPEZ-SUMMEN",
              .count_prompt = "                     Anzahl der Teilintervalle n = ",
              .label_f = "             Trapez-summe der Funktion f(x) = ",
              .label_g = "             Trapez-summe der Funktion g(x) = ",
              .blank_lines_before_question = 2,
          },
      .short_title = "Trapez",
      .chart_title = "Trapezregel",
      .order_f = {3, 2},
      .order_g = {2, 1},
      .pieces = PieceShape::trapezoids,
      .odd_count_note = "",
  };

  // h/2 * (v(0) + 2 * (v(x_1) + ... + v(x_(n-1))) + v(1)), in this association.
  template <typename Number, typename Values>
  static Number sum(std::int16_t n, Number h, Values value) {
    using Operations = numdemo::NumberOperations<Number>;
    const Number two = Operations::from_integer(2);
    Number sum = Operations::from_integer(0);
    // The bound is formed in 32 bits: n - 1 for n = -32768 does not fit in 16.
    const std::int32_t last_index = std::int32_t{n} - 1;
    for (std::int32_t i = 1; i <= last_index; ++i) {
      // Points are added in ascending order; with rounding arithmetic another order could change
      // the last bits. The cast cannot overflow, since i is at most 32766.
      sum = value.at(static_cast<std::int16_t>(i)) + sum;
    }
    // Interior points border two trapezoids and so count twice, the ends once. For f with n = 2
    // and h = 0.5: (4 + 2 * 3.4641 + 0) * 0.5 / 2 = 2.732.
    return (((value.at_zero() + two * sum) + value.at_one()) * h) / two;
  }
};

static_assert(detail::has_layout(TrapezoidRule::facts.texts.title, 22, 50));
static_assert(detail::has_layout(TrapezoidRule::facts.texts.count_prompt, 21, 51));
// Both labels have 46 characters, so results written right behind them line up.
static_assert(detail::has_layout(TrapezoidRule::facts.texts.label_f, 13, 46));
static_assert(detail::has_layout(TrapezoidRule::facts.texts.label_g, 13, 46));

}  // namespace integration
