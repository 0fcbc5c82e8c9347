// What quadratur.html draws of a rule for n up to 64: the pieces whose areas the rule adds (of the
// rule's PieceShape), in data coordinates, from the very Real6 values the program sums (the
// points the rule asks for and the integrand's values there), and the integrand itself as a
// curve, in double.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "werkstatt/rule_sums.hpp"

namespace werkstatt {

// The largest n whose pieces are drawn; beyond it they are narrower than a few pixels.
inline constexpr std::int16_t largest_drawn_count = 64;

struct Piece {
  // trapezoid, parabola (Simpson's over a pair), midpoint (MacLaurin's over a pair), right
  // (the right-end rectangle), or remainder (the last interval of Simpson's rule for odd n,
  // which gets (f(x_(n-1)) + f(1)) * h / 3, two thirds of its trapezoid).
  std::string_view kind;
  std::vector<double> points;  // x0, y0, x1, y1, ... of a closed polygon
};

struct RuleDrawing {
  std::vector<Piece> pieces;
  std::vector<double> point_x;  // the points whose values the rule sums
  std::vector<double> point_y;
  std::vector<double> curve_x;  // the integrand on [0;1]
  std::vector<double> curve_y;
};

// Pieces and points for 1 <= n <= largest_drawn_count; only the curve otherwise.
RuleDrawing draw_rule(std::size_t rule, Integrand integrand, std::int16_t n);

}  // namespace werkstatt
