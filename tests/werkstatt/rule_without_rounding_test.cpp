// The rules without rounding of quadratur.html, in double-double, against the same weighted sums
// at the same exact points in MPFR at 256 bits, written rule by rule in
// support/rules_at_high_precision.hpp (a rule of the list without its formula there fails, by
// name); and the page's Real6 sums against the programs' rules, bit for bit.
#include "werkstatt/rule_without_rounding.hpp"

#include <gtest/gtest.h>

#include <cstdint>

#include <optional>
#include <string>
#include <string_view>

#include "integration/quadrature_rules.hpp"
#include "reference/big_float_functions.hpp"
#include "support/exact_reference.hpp"
#include "support/rules_at_high_precision.hpp"
#include "tests/werkstatt/reference_values.hpp"
#include "werkstatt/rule_sums.hpp"

namespace {

using integration::quadrature_rules;
using numdemo::testing::rule_at_high_precision;
using werkstatt::Integrand;

// Converts each half exactly and adds them as rationals; adding hi and lo in double would round
// away what lo contributes.
mpq_class exactly(werkstatt::DoubleDouble value) {
  return werkstatt::testing::to_mpq(value.hi) + werkstatt::testing::to_mpq(value.lo);
}

// Counts with no point, one point, odd and even, the slider's largest and the most negative.
constexpr std::int16_t counts[] = {1, 2, 3, 7, 10, 64, 1001, 32765, 32766, 32767, -1, -32768};

TEST(WerkstattRuleWithoutRounding, WithinTenToTheMinus26OfTheRuleAt256Bits) {
  for (std::size_t rule = 0; rule < quadrature_rules.size(); ++rule) {
    const std::string_view name = quadrature_rules[rule].name;
    ASSERT_TRUE(rule_at_high_precision(name, Integrand::g, 2))
        << name << " has no formula at 256 bits in this test";
    for (Integrand integrand : {Integrand::f, Integrand::g}) {
      for (std::int16_t n : counts) {
        SCOPED_TRACE(std::string(name) + (integrand == Integrand::f ? " f" : " g") +
                     " n = " + std::to_string(n));
        const mpq_class reference = *rule_at_high_precision(name, integrand, n);
        const mpq_class error =
            abs(exactly(werkstatt::rule_without_rounding(rule, integrand, n)) - reference);
        EXPECT_LT(error, mpq_class(1, 1) / mpq_class("100000000000000000000000000"))
            << mpf_class(error, 64);
      }
    }
  }
}

TEST(WerkstattRuleWithoutRounding, PiAndETheReferenceLibrarysToDoubleDouble) {
  for (Integrand integrand : {Integrand::f, Integrand::g}) {
    // Over 0 to 1, f is four times a quarter of the unit disc, which is pi, and g integrates to (e
    // - 1) + 1 = e.
    const reference::BigFloat truth =
        integrand == Integrand::f ? reference::pi(256) : reference::euler_number(256);
    const mpq_class error = abs(exactly(werkstatt::integral_of(integrand)) -
                                werkstatt::testing::to_mpq(truth.to_rational()));
    // Both constants lie between 2 and 4, where 2^-104 is one unit in the last place of a 106-bit
    // significand, the width of two doubles.
    EXPECT_LT(error, numdemo::testing::power_of_two(-104));
  }
}

// The page's sum of one integrand is the program's result for it, bit for bit.
TEST(WerkstattRuleSums, TheProgramsBitsForEachIntegrand) {
  for (std::size_t rule = 0; rule < quadrature_rules.size(); ++rule) {
    for (std::int16_t n : {std::int16_t{1}, std::int16_t{2}, std::int16_t{5}, std::int16_t{10},
                           std::int16_t{333}, std::int16_t{-7}, std::int16_t{32767}}) {
      SCOPED_TRACE(std::string(quadrature_rules[rule].name) + " n = " + std::to_string(n));
      const integration::QuadratureResults program =
          integration::program_rule(rule)(n, numdemo::real_one / numdemo::real(n));
      EXPECT_EQ(werkstatt::real6_sum(rule, Integrand::f, n).word(), program.result_f.word());
      EXPECT_EQ(werkstatt::real6_sum(rule, Integrand::g, n).word(), program.result_g.word());
    }
  }
}

}  // namespace
