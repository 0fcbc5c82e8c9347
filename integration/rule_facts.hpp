// What the programs, real6_eval, the charts, the Werkstatt and the man pages know of a quadrature
// rule besides its formula: one RuleFacts for each rule, kept beside the formula in the rule's
// own header and listed once in quadrature_rules.hpp.
#pragma once

#include <cstdint>
#include <string_view>

#include "integration/program_texts.hpp"

namespace integration {

// A positive rational number, for the order of a rule's error: 3/2 for n^-1.5.
struct Fraction {
  std::int32_t numerator = 0;
  std::int32_t denominator = 1;
};

// The pieces whose areas the rule adds, as quadratur.html draws them for small n.
enum class PieceShape {
  trapezoids,      // one per interval, through the values at both its ends
  parabolas,       // one per pair of intervals, through the three values; an odd n's last
                   // interval gets two thirds of its trapezoid
  pair_midpoints,  // one rectangle per pair of intervals, as high as the value at its middle
  right_ends,      // one rectangle per interval, as high as the value at its right end
};

struct RuleFacts {
  std::string_view name;     // trapezoid: real6_eval's quad, the pages' addresses, the charts' rows
  std::string_view program;  // trapezoid_sums, the program that runs the rule
  // The first line of the program's --help, before the shared lines of program_help.hpp.
  std::string_view help_line;
  ProgramTexts texts;  // the program's screen
  // The rule's name in the Werkstatt's sentences ("Trapez" as in "Trapez-Regel") and in the
  // charts' legends ("Trapezregel").
  std::string_view short_title;
  std::string_view chart_title;
  // The order p of the error C·n^-p for f, where the root's steep fall at x = 1 slows every
  // rule down, and for the smooth g; the charts draw each rule beside its law.
  Fraction order_f;
  Fraction order_g;
  PieceShape pieces;
  // What the rule's program sums for an odd n, where that is not the rule's sum, or nothing: a
  // rule with a note wants an even n (its prompt says so), and quadratur.html's slider takes
  // only even n for it.
  std::string_view odd_count_note;
};

}  // namespace integration
