#include "werkstatt/rule_pieces.hpp"

#include <cmath>

#include "charts/double_operations.hpp"
#include "integration/integrand_templates.hpp"
#include "integration/integrands.hpp"
#include "integration/quadrature_rules.hpp"
#include "werkstatt/value_texts.hpp"

namespace werkstatt {

namespace {

using numdemo::Real6;

using integration::PieceShape;

// The grid as the program forms it, x_0 to x_n: 0, real(i) * h, and 1, the end point of the
// closing formulas, or real(n) * h, the last point the right-end rectangles sum; and the Real6
// values there.
struct Grid {
  std::vector<double> x;
  std::vector<double> y;
};

Grid program_grid(PieceShape shape, Integrand integrand, std::int16_t n) {
  const Real6 h = integration::generic::step_width<Real6>(n);
  const integration::generic::ValuesOnGrid<Real6> program{h, integrand};
  Grid grid;
  for (std::int16_t i = 0; i <= n; ++i) {
    const bool on_grid = (i > 0 && i < n) || (i == n && shape == PieceShape::right_ends);
    const Real6 x = on_grid  ? integration::grid_point(i, h)
                    : i == 0 ? numdemo::real_zero
                             : numdemo::real_one;
    grid.x.push_back(to_double(x));
    grid.y.push_back(to_double(program.of(x)));
  }
  return grid;
}

// Whether the rule of the shape sums the value at point i: every point for the trapezoids and
// parabolas, the middles of the pairs, or every point but 0 for the right ends.
bool summed(PieceShape shape, std::int16_t i, std::int16_t n) {
  switch (shape) {
    case PieceShape::trapezoids:
    case PieceShape::parabolas:
      return true;
    case PieceShape::pair_midpoints:
      return i % 2 == 1 && i < n;
    case PieceShape::right_ends:
      return i > 0;
  }
  return false;
}

Piece box(std::string_view kind, double left, double right, double height) {
  return {kind, {left, 0, left, height, right, height, right, 0}};
}

// The parabola through three points of the grid, sampled between the outer two.
Piece parabola(const Grid& grid, std::size_t i) {
  constexpr int samples = 16;
  const double x0 = grid.x[i], x1 = grid.x[i + 1], x2 = grid.x[i + 2];
  const double y0 = grid.y[i], y1 = grid.y[i + 1], y2 = grid.y[i + 2];
  Piece piece{"parabola", {x0, 0}};
  for (int s = 0; s <= samples; ++s) {
    const double x = x0 + (x2 - x0) * s / samples;
    // Lagrange's form: each term equals its own y at its own point and vanishes at the other two,
    // so x = x1 gives y1. The three x must differ, or a divisor is 0.
    const double y = y0 * (x - x1) * (x - x2) / ((x0 - x1) * (x0 - x2)) +
                     y1 * (x - x0) * (x - x2) / ((x1 - x0) * (x1 - x2)) +
                     y2 * (x - x0) * (x - x1) / ((x2 - x0) * (x2 - x1));
    piece.points.push_back(x);
    piece.points.push_back(y);
  }
  piece.points.push_back(x2);
  piece.points.push_back(0);
  return piece;
}

void draw_curve(RuleDrawing& drawing, Integrand integrand) {
  std::vector<double> xs;
  constexpr int steps = 240;
  for (int j = 0; j < steps; ++j) xs.push_back(static_cast<double>(j) / steps);
  // f falls infinitely steeply at 1: more points there, 1 - 2^-k beyond the last step.
  if (integrand == Integrand::f) {
    // The even steps end at 1 - 1/240. k = 8 gives 1 - 1/256, the first such point beyond that, so
    // the x values stay in ascending order up to the final 1.
    for (int k = 8; k <= 30; ++k) xs.push_back(1 - std::ldexp(1.0, -k));
  }
  xs.push_back(1);
  for (double x : xs) {
    drawing.curve_x.push_back(x);
    drawing.curve_y.push_back(integrand == Integrand::f ? integration::generic::integrand_f(x)
                                                        : integration::generic::integrand_g(x));
  }
}

}  // namespace

RuleDrawing draw_rule(std::size_t rule, Integrand integrand, std::int16_t n) {
  RuleDrawing drawing;
  draw_curve(drawing, integrand);
  if (n < 1 || n > largest_drawn_count) return drawing;
  static constexpr auto shapes = integration::QuadratureRules::column(
      [](const integration::RuleFacts& r) { return r.pieces; });
  const PieceShape shape = shapes[rule];
  const Grid grid = program_grid(shape, integrand, n);
  for (std::int16_t i = 0; i <= n; ++i) {
    if (!summed(shape, i, n)) continue;
    drawing.point_x.push_back(grid.x[static_cast<std::size_t>(i)]);
    drawing.point_y.push_back(grid.y[static_cast<std::size_t>(i)]);
  }
  const auto count = static_cast<std::size_t>(n);
  switch (shape) {
    case PieceShape::trapezoids:
      for (std::size_t i = 0; i < count; ++i) {
        drawing.pieces.push_back(
            {"trapezoid",
             {grid.x[i], 0, grid.x[i], grid.y[i], grid.x[i + 1], grid.y[i + 1], grid.x[i + 1], 0}});
      }
      break;
    case PieceShape::parabolas: {
      std::size_t i = 0;
      for (; i + 2 <= count; i += 2) drawing.pieces.push_back(parabola(grid, i));
      if (i < count) {
        const double third = 2.0 / 3.0;
        drawing.pieces.push_back({"remainder",
                                  {grid.x[i], 0, grid.x[i], third * grid.y[i], grid.x[i + 1],
                                   third * grid.y[i + 1], grid.x[i + 1], 0}});
      }
      break;
    }
    case PieceShape::pair_midpoints:
      for (std::size_t i = 0; i + 2 <= count; i += 2) {
        drawing.pieces.push_back(box("midpoint", grid.x[i], grid.x[i + 2], grid.y[i + 1]));
      }
      break;
    case PieceShape::right_ends:
      for (std::size_t i = 1; i <= count; ++i) {
        drawing.pieces.push_back(box("right", grid.x[i - 1], grid.x[i], grid.y[i]));
      }
      break;
  }
  return drawing;
}

}  // namespace werkstatt
