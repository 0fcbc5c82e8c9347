// The rules without rounding of quadratur.html, in double-double, against the same weighted sums
// at the same exact points in MPFR at 256 bits, written here rule by rule (a rule of the list
// without its formula here fails, by name); and the page's Real6 sums against the programs'
// rules, bit for bit.
#include "werkstatt/rule_without_rounding.hpp"

#include <gtest/gtest.h>

#include <cstdint>

#include <optional>
#include <string>
#include <string_view>

#include "integration/quadrature_rules.hpp"
#include "reference/big_float_functions.hpp"
#include "support/exact_reference.hpp"
#include "tests/werkstatt/reference_values.hpp"
#include "werkstatt/rule_sums.hpp"

namespace {

using integration::quadrature_rules;
using werkstatt::Integrand;
using werkstatt::testing::Mpfr;

constexpr mpfr_prec_t bits = 256;

// f(i/n) or g(i/n) at 256 bits.
void integrand_at(Mpfr& result, Integrand integrand, std::int32_t i, std::int32_t n) {
  Mpfr x(bits);
  mpfr_set_si(x.get(), i, MPFR_RNDN);
  mpfr_div_si(x.get(), x.get(), n, MPFR_RNDN);
  if (integrand == Integrand::f) {
    mpfr_sqr(result.get(), x.get(), MPFR_RNDN);
    mpfr_ui_sub(result.get(), 1, result.get(), MPFR_RNDN);
    mpfr_sqrt(result.get(), result.get(), MPFR_RNDN);
    mpfr_mul_ui(result.get(), result.get(), 4, MPFR_RNDN);
  } else {
    mpfr_exp(result.get(), x.get(), MPFR_RNDN);
    mpfr_add_ui(result.get(), result.get(), 1, MPFR_RNDN);
  }
}

// The rule's formula with h = 1/n and every step at 256 bits; none for a rule this test does not
// know.
std::optional<mpq_class> rule_at_high_precision(std::string_view rule, Integrand integrand,
                                                std::int32_t n) {
  Mpfr odd(bits), even(bits), value(bits), first(bits), last(bits), total(bits);
  mpfr_set_zero(odd.get(), 1);
  mpfr_set_zero(even.get(), 1);
  const std::int32_t end = rule == "rectangle" ? n : n - 1;
  for (std::int32_t i = 1; i <= end; ++i) {
    if (rule == "maclaurin" && i % 2 == 0) continue;
    integrand_at(value, integrand, i, n);
    mpfr_add(i % 2 == 0 ? even.get() : odd.get(), i % 2 == 0 ? even.get() : odd.get(), value.get(),
             MPFR_RNDN);
  }
  integrand_at(first, integrand, 0, 1);
  integrand_at(last, integrand, 1, 1);
  if (rule == "trapezoid") {  // (f0 + 2 S + f1) h / 2
    mpfr_add(total.get(), odd.get(), even.get(), MPFR_RNDN);
    mpfr_mul_ui(total.get(), total.get(), 2, MPFR_RNDN);
    mpfr_add(total.get(), total.get(), first.get(), MPFR_RNDN);
    mpfr_add(total.get(), total.get(), last.get(), MPFR_RNDN);
    mpfr_div_si(total.get(), total.get(), 2 * n, MPFR_RNDN);
  } else if (rule == "simpson") {  // (f0 + 4 S_odd + 2 S_even + f1) h / 3
    mpfr_mul_ui(total.get(), odd.get(), 4, MPFR_RNDN);
    mpfr_mul_ui(even.get(), even.get(), 2, MPFR_RNDN);
    mpfr_add(total.get(), total.get(), even.get(), MPFR_RNDN);
    mpfr_add(total.get(), total.get(), first.get(), MPFR_RNDN);
    mpfr_add(total.get(), total.get(), last.get(), MPFR_RNDN);
    mpfr_div_si(total.get(), total.get(), 3 * n, MPFR_RNDN);
  } else if (rule == "maclaurin") {  // 2 h S_odd
    mpfr_mul_ui(total.get(), odd.get(), 2, MPFR_RNDN);
    mpfr_div_si(total.get(), total.get(), n, MPFR_RNDN);
  } else if (rule == "rectangle") {  // h S
    mpfr_add(total.get(), odd.get(), even.get(), MPFR_RNDN);
    mpfr_div_si(total.get(), total.get(), n, MPFR_RNDN);
  } else {
    return std::nullopt;
  }
  return total.exact();
}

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
    const reference::BigFloat truth =
        integrand == Integrand::f ? reference::pi(256) : reference::euler_number(256);
    const mpq_class error = abs(exactly(werkstatt::integral_of(integrand)) -
                                werkstatt::testing::to_mpq(truth.to_rational()));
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
