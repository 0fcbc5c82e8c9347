// What quadratur.html draws: the pieces' areas add up to the rule's Real6 sum, the pieces cover
// the intervals they should, and nothing is drawn beyond 64 intervals.
#include "werkstatt/rule_pieces.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "integration/quadrature_rules.hpp"
#include "werkstatt/rule_sums.hpp"
#include "werkstatt/value_texts.hpp"

namespace {

using integration::PieceShape;
using integration::quadrature_rules;
using werkstatt::Integrand;

std::size_t rule_named(std::string_view name) {
  return integration::rule_named(name).value();
}

// The area of a closed polygon (shoelace), its points above the x axis.
double area(const std::vector<double>& points) {
  // Cross products of neighbouring vertices, with x and y alternating in points, add up to twice
  // the signed area. For (0,0), (1,0), (1,2) they are 0, 2 and 0, so the area is 1.
  double twice = 0;
  const std::size_t count = points.size() / 2;
  for (std::size_t i = 0; i < count; ++i) {
    // The modulo joins the last vertex to the first, so a polygon need not repeat its starting
    // point.
    const std::size_t j = (i + 1) % count;
    twice += points[2 * i] * points[2 * j + 1] - points[2 * j] * points[2 * i + 1];
  }
  // The sum's sign depends on which way round the vertices run; fabs accepts either direction.
  return std::fabs(twice) / 2;
}

// Every rule whose pieces are straight-edged: their areas are the rule's sum, to the roundings of
// double. (Simpson's parabolas are sampled, and checked on their own below.)
TEST(WerkstattRulePieces, AreasAddUpToTheRulesSum) {
  for (std::size_t rule = 0; rule < quadrature_rules.size(); ++rule) {
    if (quadrature_rules[rule].pieces == PieceShape::parabolas) continue;
    for (Integrand integrand : {Integrand::f, Integrand::g}) {
      for (const std::int16_t n : {std::int16_t{1}, std::int16_t{2}, std::int16_t{3},
                                   std::int16_t{8}, std::int16_t{17}, std::int16_t{64}}) {
        SCOPED_TRACE(std::string(quadrature_rules[rule].name) + " n = " + std::to_string(n));
        const werkstatt::RuleDrawing drawing = werkstatt::draw_rule(rule, integrand, n);
        double total = 0;
        for (const werkstatt::Piece& piece : drawing.pieces) total += area(piece.points);
        EXPECT_NEAR(total, werkstatt::to_double(werkstatt::real6_sum(rule, integrand, n)), 1e-9);
      }
    }
  }
}

TEST(WerkstattRulePieces, SimpsonsPairsAndTheRemainderOfAnOddCount) {
  for (const std::int16_t n :
       {std::int16_t{1}, std::int16_t{2}, std::int16_t{7}, std::int16_t{64}}) {
    const werkstatt::RuleDrawing drawing =
        werkstatt::draw_rule(rule_named("simpson"), Integrand::g, n);
    const std::size_t pairs = static_cast<std::size_t>(n / 2);
    ASSERT_EQ(drawing.pieces.size(), pairs + static_cast<std::size_t>(n % 2));
    for (std::size_t i = 0; i < pairs; ++i) EXPECT_EQ(drawing.pieces[i].kind, "parabola");
    if (n % 2 != 0) {
      // The last interval counts (g(x_(n-1)) + g(1)) h / 3: two thirds of its trapezoid.
      const werkstatt::Piece& remainder = drawing.pieces.back();
      EXPECT_EQ(remainder.kind, "remainder");
      EXPECT_DOUBLE_EQ(remainder.points[0],
                       n == 1 ? 0.0 : drawing.point_x[drawing.point_x.size() - 2]);
      EXPECT_NEAR(remainder.points[5], 2.0 / 3.0 * drawing.point_y.back(), 1e-12);
    }
    EXPECT_EQ(drawing.point_x.size(), static_cast<std::size_t>(n) + 1);
  }
}

TEST(WerkstattRulePieces, OnlyTheCurveBeyondSixtyFourOrForNegativeCounts) {
  for (const std::int16_t n : {std::int16_t{65}, std::int16_t{32767}, std::int16_t{-5}}) {
    const werkstatt::RuleDrawing drawing =
        werkstatt::draw_rule(rule_named("trapezoid"), Integrand::f, n);
    EXPECT_TRUE(drawing.pieces.empty());
    EXPECT_TRUE(drawing.point_x.empty());
    EXPECT_GT(drawing.curve_x.size(), 200U);
    EXPECT_EQ(drawing.curve_x.front(), 0.0);
    EXPECT_EQ(drawing.curve_x.back(), 1.0);
    EXPECT_EQ(drawing.curve_y.back(), 0.0);  // f(1) = 0
  }
}

}  // namespace
