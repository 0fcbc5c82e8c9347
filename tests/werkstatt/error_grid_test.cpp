// The grid of errors that quadratur.html draws, computed a few points at a time: at every n of
// the charts' grid the very errors of the page's answer for that n (view_quadrature, which sums
// each rule in one go), however the steps fall; and a grid kept while its rule and integrand
// stay chosen.
#include "werkstatt/error_grid.hpp"

#include <gtest/gtest.h>

#include <string>

#include "charts/quadrature_grid.hpp"
#include "integration/quadrature_rules.hpp"
#include "werkstatt/quadrature_view.hpp"

namespace {

using werkstatt::ErrorGrid;
using werkstatt::Integrand;

TEST(WerkstattErrorGrid, EveryRowIsTheAnswerForItsN) {
  const std::vector<std::int16_t> counts = charts::quadrature_counts();
  ErrorGrid grid;
  for (std::size_t rule = 0; rule < integration::quadrature_rules.size(); ++rule) {
    for (Integrand integrand : {Integrand::f, Integrand::g}) {
      SCOPED_TRACE(std::string(integration::quadrature_rules[rule].name) +
                   (integrand == Integrand::f ? " f" : " g"));
      grid.choose(rule, integrand);
      // Steps that end within an n and across several.
      std::size_t steps = 0;
      while (!grid.advance(rule % 2 == 0 ? 997 : 20000)) ++steps;
      EXPECT_GT(steps, 10U);
      ASSERT_EQ(grid.rows_done(), counts.size());
      for (std::size_t k = 0; k < counts.size(); ++k) {
        const werkstatt::QuadratureView view =
            werkstatt::view_quadrature(rule, integrand, counts[k]);
        const werkstatt::GridErrors& row = grid.rows()[k];
        EXPECT_EQ(row.n, counts[k]);
        EXPECT_EQ(row.method_error, view.method_error) << row.n;
        EXPECT_EQ(row.real6_rounding_error, view.rounding_error) << row.n;
        EXPECT_EQ(row.double_rounding_error, view.double_rounding_error) << row.n;
      }
    }
  }
}

TEST(WerkstattErrorGrid, KeepsItsRowsWhileTheChoiceStays) {
  ErrorGrid grid;
  const std::size_t simpson = *integration::rule_named("simpson");
  grid.choose(simpson, Integrand::g);
  EXPECT_FALSE(grid.advance(5000));
  const std::size_t partial = grid.rows_done();
  EXPECT_GT(partial, 32U);  // every n up to 64 and some beyond
  grid.choose(simpson, Integrand::g);
  EXPECT_EQ(grid.rows_done(), partial);
  while (!grid.advance(1 << 20)) {
  }
  // Where rounding takes over, measured on these rows as crossover.csv measures it on its own
  // (at 256 bits): from n = 390 in Real6, from 2106 in double.
  EXPECT_EQ(grid.crossover(true), std::optional<std::int16_t>(390));
  EXPECT_EQ(grid.crossover(false), std::optional<std::int16_t>(2106));
  grid.choose(simpson, Integrand::f);
  EXPECT_EQ(grid.rows_done(), 0U);
  EXPECT_FALSE(grid.done());
}

}  // namespace
