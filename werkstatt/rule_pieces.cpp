#include "werkstatt/rule_pieces.hpp"

#include <algorithm>
#include <cmath>

#include "charts/double_operations.hpp"
#include "integration/integrand_templates.hpp"
#include "integration/integrands.hpp"
#include "integration/quadrature_rules.hpp"
#include "werkstatt/value_texts.hpp"

namespace werkstatt {

namespace {

using numdemo::Real6;

// A point whose value the rule sums, as the program forms it: its index (0 and n for the ends 0
// and 1 of the closing formulas) and the Real6 point and value.
struct SummedPoint {
  std::int32_t index;
  Real6 x;
  Real6 value;
};

// The program's values, each noted as the rule asks for it.
struct NotedValues {
  integration::generic::ValuesOnGrid<Real6> program;
  std::int16_t n;
  std::vector<SummedPoint>* noted;

  Real6 note(std::int32_t index, Real6 x) const {
    const Real6 value = program.of(x);
    noted->push_back({index, x, value});
    return value;
  }
  Real6 at(std::int16_t i) const { return note(i, integration::grid_point(i, program.h)); }
  Real6 at_zero() const { return note(0, numdemo::real_zero); }
  Real6 at_one() const { return note(n, numdemo::real_one); }
};

// The points the rule sums, by rising index: the rule run once over the program's values.
std::vector<SummedPoint> summed_points(std::size_t rule, Integrand integrand, std::int16_t n) {
  const Real6 h = integration::generic::step_width<Real6>(n);
  std::vector<SummedPoint> points;
  integration::QuadratureRules::sum(rule, n, h, NotedValues{{h, integrand}, n, &points});
  std::sort(points.begin(), points.end(),
            [](const SummedPoint& a, const SummedPoint& b) { return a.index < b.index; });
  return points;
}

// The grid of the rule as the program forms it, x_0 to x_n: the points it sums, and between them
// real(i) * h, with 0 and 1 at the ends (the rectangle rule sums real(n) * h instead of 1).
struct Grid {
  std::vector<double> x;
  std::vector<double> y;
};

Grid program_grid(const std::vector<SummedPoint>& summed, Integrand integrand, std::int16_t n) {
  const Real6 h = integration::generic::step_width<Real6>(n);
  const integration::generic::ValuesOnGrid<Real6> program{h, integrand};
  Grid grid;
  auto next = summed.begin();
  for (std::int16_t i = 0; i <= n; ++i) {
    Real6 x = i == 0   ? numdemo::real_zero
              : i == n ? numdemo::real_one
                       : integration::grid_point(i, h);
    Real6 y;
    if (next != summed.end() && next->index == i) {
      x = next->x;
      y = next->value;
      ++next;
    } else {
      y = program.of(x);
    }
    grid.x.push_back(to_double(x));
    grid.y.push_back(to_double(y));
  }
  return grid;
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
  const std::vector<SummedPoint> summed = summed_points(rule, integrand, n);
  const Grid grid = program_grid(summed, integrand, n);
  for (const SummedPoint& point : summed) {
    drawing.point_x.push_back(to_double(point.x));
    drawing.point_y.push_back(to_double(point.value));
  }
  const auto count = static_cast<std::size_t>(n);
  switch (integration::quadrature_rules[rule].pieces) {
    case integration::PieceShape::trapezoids:
      for (std::size_t i = 0; i < count; ++i) {
        drawing.pieces.push_back(
            {"trapezoid",
             {grid.x[i], 0, grid.x[i], grid.y[i], grid.x[i + 1], grid.y[i + 1], grid.x[i + 1], 0}});
      }
      break;
    case integration::PieceShape::parabolas: {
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
    case integration::PieceShape::pair_midpoints:
      for (std::size_t i = 0; i + 2 <= count; i += 2) {
        drawing.pieces.push_back(box("midpoint", grid.x[i], grid.x[i + 2], grid.y[i + 1]));
      }
      break;
    case integration::PieceShape::right_ends:
      for (std::size_t i = 1; i <= count; ++i) {
        drawing.pieces.push_back(box("right", grid.x[i - 1], grid.x[i], grid.y[i]));
      }
      break;
  }
  return drawing;
}

}  // namespace werkstatt
