#include "integration/quadrature_rules.hpp"

#include <gmpxx.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "numdemo/real6.hpp"
#include "numdemo/real6_text.hpp"
#include "support/exact_reference.hpp"

namespace {

using integration::QuadratureResults;
using integration::QuadratureRule;
using numdemo::real;
using numdemo::Real6;
using numdemo::testing::exact_value;

// One printed pair: n, then the f and the g result as written with nine decimals.
struct PrintedPair {
  std::int16_t n;
  std::string result_f;
  std::string result_g;
};

std::string printed(Real6 value) {
  return std::string(numdemo::format_fixed(value, 9).view());
}

// Each rule run as the dialogue does, with h = 1 / real(n), against the texts its program
// prints, n by n. A rule of the list without its pairs here fails, by name.
const std::map<std::string_view, std::vector<PrintedPair>> printed_pairs = {
    {"trapezoid",
     {
         {1, "2.000000000", "2.859140914"},
         {2, "2.732050808", "2.753931092"},
         {3, "2.917553379", "2.734162460"},
         {4, "2.995709068", "2.727221905"},
         {10, "3.104518326", "2.719713491"},
         {100, "3.140417032", "2.718296147"},
         {1000, "3.141555467", "2.718281972"},
         {-1, "-2.000000000", "-2.859140914"},
         {-2, "-1.000000000", "-1.429570457"},
         // f: 4 * h / 2 = -2^-14; g: (2 + (e + 1)) * h / 2.
         {-32768, "-0.000061035", "-0.000087254"},
     }},
    {"simpson",
     {
         {2, "2.976067743", "2.718861152"},
         {4, "3.083595155", "2.718318842"},
         {6, "3.110126237", "2.718289170"},
         {10, "3.127008159", "2.718282782"},
         {100, "3.141133205", "2.718281829"},
         {1000, "3.141578130", "2.718281828"},
         {1, "1.333333333", "1.906093943"},
         {3, "2.783088067", "2.355133290"},
         {5, "2.973923698", "2.488473288"},
         {-1, "-1.333333333", "-1.906093943"},
         {-2, "-0.666666667", "-0.953046971"},
         // f: 4 * h / 3; g: (2 + (e + 1)) * h / 3.
         {-32768, "-0.000040690", "-0.000058169"},
     }},
    {"maclaurin",
     {
         {2, "3.464101615", "2.648721271"},
         {4, "3.259367329", "2.700512717"},
         {6, "3.206412666", "2.710352525"},
         {10, "3.171987824", "2.715421363"},
         {100, "3.142565552", "2.718253191"},
         {1000, "3.141623457", "2.718281542"},
         {1, "0.000000000", "0.000000000"},
         {3, "2.514157444", "1.597074950"},
         {5, "2.847673435", "2.017408623"},
         {-1, "0.000000000", "0.000000000"},
         {-32768, "0.000000000", "0.000000000"},
     }},
    {"rectangle",
     {
         {1, "0.000000000", "3.718281828"},
         {2, "1.732050808", "3.183501550"},
         {3, "2.250886712", "3.020542765"},
         {4, "2.495709068", "2.942007133"},
         {10, "2.904518326", "2.805627583"},
         // The last point is 1 - 2^-40, where f is about 0.0000054, not 0; with
         // the point taken as 1 the f result would be 3.022152939.
         {19, "3.022153223", "2.763896402"},
         {100, "3.120417032", "2.726887557"},
         {1000, "3.139555472", "2.719141113"},
         {-1, "0.000000000", "0.000000000"},
         {-32768, "0.000000000", "0.000000000"},
     }},
};

QuadratureRule rule_named(std::string_view name) {
  return integration::program_rule(integration::rule_named(name).value());
}

class EachRule : public ::testing::TestWithParam<std::size_t> {};

// For n = -32768 the bound n - 1 does not fit in 16 bits; it must still sum no point, so the
// closing formula alone gives the result, as for every other negative n.
TEST_P(EachRule, PrintsThePairsOfTheDemonstrator) {
  const integration::RuleFacts& rule = integration::quadrature_rules[GetParam()];
  const auto pairs = printed_pairs.find(rule.name);
  ASSERT_NE(pairs, printed_pairs.end()) << rule.name << " has no printed pairs in this test";
  ASSERT_GE(pairs->second.size(), 5u);
  for (const PrintedPair& row : pairs->second) {
    SCOPED_TRACE("n = " + std::to_string(row.n));
    const Real6 h = numdemo::real_one / real(row.n);
    const QuadratureResults results = integration::program_rule(GetParam())(row.n, h);
    EXPECT_EQ(printed(results.result_f), row.result_f);
    EXPECT_EQ(printed(results.result_g), row.result_g);
  }
}

INSTANTIATE_TEST_SUITE_P(Rules, EachRule,
                         ::testing::Range<std::size_t>(0, integration::quadrature_rules.size()),
                         [](const auto& test) {
                           return std::string(integration::quadrature_rules[test.param].name);
                         });

// With the largest count the index reaches 32767, where a 16-bit index could not step on. The
// rectangle sum is the trapezoid sum plus h/2 * (v(1) - v(0)) for either integrand, so the two
// must differ by that amount up to roundings: a rectangle loop that stopped before x_n would be
// h * g(1), about 1.1E-4, short, and one that ran on would leave [0;1].
TEST(RectangleRule, LargestCountEndsRightAfterTheLastPoint) {
  constexpr std::int16_t n = 32767;
  const Real6 h = numdemo::real_one / real(n);
  const QuadratureResults rectangle = rule_named("rectangle")(n, h);
  const QuadratureResults trapezoid = rule_named("trapezoid")(n, h);

  const mpq_class step(1, n);
  const mpq_class e_minus_one = mpq_class("2718281828459045/1000000000000000") - 1;
  const mpq_class tolerance(1, 10'000'000);
  // f(1) - f(0) = -4.
  EXPECT_LT(abs(exact_value(rectangle.result_f) - exact_value(trapezoid.result_f) + 2 * step),
            tolerance);
  EXPECT_LT(abs(exact_value(rectangle.result_g) - exact_value(trapezoid.result_g) -
                step / 2 * e_minus_one),
            tolerance);
}

}  // namespace
