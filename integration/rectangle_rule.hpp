// The rectangle rule with right end points, rectangle_sums.
#pragma once

#include <cstdint>

#include "integration/rule_facts.hpp"
#include "numdemo/number_operations.hpp"

namespace integration {

struct RectangleRule {
  static constexpr RuleFacts facts{
      .name = "rectangle",
      .program = "rectangle_sums",
      .help_line = "Zeigt die Rechteck-Summen (Rechteckregel mit rechten Endpunkten)\n",
      .texts =
          {
              .title = "                     BERECHNUNG DER RECHTECKSUMMEN",
              .count_prompt = "                     Anzahl der Teilintervalle n = ",
              .label_f = "           Rechtecksumme der Funktion f(x) = ",
              .label_g = "           Rechtecksumme der Funktion g(x) = ",
              .blank_lines_before_question = 1,
          },
      .short_title = "Rechteck",
      .chart_title = "Rechteckregel (rechte Endpunkte)",
      .order_f = {1, 1},
      .order_g = {1, 1},
      .pieces = PieceShape::right_ends,
      .odd_count_note = "",
  };

  // h * (v(x_1) + ... + v(x_n)), the right end points; the last point is real(n) * h, not 1. In
  // Real6, real(n) * (1/real(n)) never exceeds 1, so f's square root never sees a negative
  // value.
  template <typename Number, typename Values>
  static Number sum(std::int16_t n, Number h, Values value) {
    using Operations = numdemo::NumberOperations<Number>;
    Number sum = Operations::from_integer(0);
    // A 32-bit index, so that the loop can step past i = 32767 and end there.
    for (std::int32_t i = 1; i <= std::int32_t{n}; ++i) {
      sum = value.at(static_cast<std::int16_t>(i)) + sum;
    }
    return sum * h;
  }
};

static_assert(detail::has_layout(RectangleRule::facts.texts.title, 21, 50));
static_assert(detail::has_layout(RectangleRule::facts.texts.count_prompt, 21, 51));
static_assert(detail::has_layout(RectangleRule::facts.texts.label_f, 11, 45));
static_assert(detail::has_layout(RectangleRule::facts.texts.label_g, 11, 45));

}  // namespace integration
