// Square root, exponential and the constants against MPFR: the square root correctly rounded to
// the bit, the others within their stated relative error of 2^(1-p).
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "real6/operand_generator.hpp"
#include "reference/big_float_functions.hpp"
#include "reference/decimal_text.hpp"
#include "support/exact_reference.hpp"
#include "support/gmp_bridge.hpp"
#include "value_generator.hpp"

namespace reference::testing {
namespace {

using numdemo::Real6;

constexpr std::int64_t precisions[] = {200, 256, 320};

void expect_correct_sqrt(const BigFloat& x) {
  Mpfr argument(x.precision());
  Mpfr expected(x.precision());
  set_exactly(argument, x);
  mpfr_sqrt(expected.get(), argument.get(), MPFR_RNDN);
  EXPECT_EQ(to_mpq(sqrt(x).value()), expected.exact()) << ::testing::PrintToString(x);
}

TEST(ReferenceBigFloatSqrt, IsCorrectlyRoundedForReal6ValuesSquaresAndWideMantissas) {
  numdemo::testing::OperandGenerator real6s(51);
  ValueGenerator generate(52);
  for (const std::int64_t p : precisions) {
    for (int i = 0; i < 700; ++i) {
      expect_correct_sqrt(BigFloat(Dyadic::from_real6(real6s.real6().with_sign_cleared()), p));
      const Dyadic wide = generate.dyadic(p, -400, 400);
      expect_correct_sqrt(BigFloat(wide.signum() < 0 ? -wide : wide, p));
      // An exact square, odd and even exponents alike.
      const Dyadic root = generate.dyadic(p / 2, -200, 200);
      const Dyadic square = root * root;
      expect_correct_sqrt(BigFloat(square, p));
      EXPECT_EQ(sqrt(BigFloat(square, p)).value(), root.signum() < 0 ? -root : root);
    }
  }
  EXPECT_EQ(sqrt(BigFloat(Dyadic(), 64)).value(), Dyadic());
  // sqrt(2^-1001) = 1.0110101... * 2^-501, to 3 bits 1.10 * 2^-501.
  EXPECT_EQ(sqrt(BigFloat(Dyadic(BigInt(1), -1001), 3)).value(), Dyadic(BigInt(3), -502));
}

// An MPFR number holding a dyadic fraction exactly, however far its exponent.
void set_dyadic(Mpfr& target, const Dyadic& value) {
  mpfr_set_z_2exp(target.get(), to_mpz(value.mantissa()).get_mpz_t(),
                  static_cast<mpfr_exp_t>(value.exponent()), MPFR_RNDN);
}

// |got - e^x| <= 2^(1-p) e^x, against MPFR at p + 100 bits, whose own error is 2^-(p+100). The
// error is measured in MPFR, since e^x for large |x| is too long a rational to form.
void expect_exp_within_bound(const Dyadic& x, std::int64_t p) {
  const BigFloat got = exp(BigFloat(x, p));
  EXPECT_EQ(got.precision(), p);
  Mpfr argument(p);
  Mpfr truth(p + 100);
  Mpfr ours(p);
  Mpfr relative_error(p + 100);
  set_dyadic(argument, x);
  mpfr_exp(truth.get(), argument.get(), MPFR_RNDN);
  set_dyadic(ours, got.value());
  mpfr_sub(relative_error.get(), ours.get(), truth.get(), MPFR_RNDN);
  mpfr_div(relative_error.get(), relative_error.get(), truth.get(), MPFR_RNDN);
  mpfr_abs(relative_error.get(), relative_error.get(), MPFR_RNDN);
  EXPECT_LE(mpfr_cmp_si_2exp(relative_error.get(), 1, static_cast<mpfr_exp_t>(1 - p)), 0)
      << "exp(" << to_mpq(x).get_str() << ") at " << p << " bits";
}

TEST(ReferenceBigFloatExp, StaysWithinItsErrorBoundFromMinus60To90AndBeyond) {
  for (const std::int64_t p : precisions) {
    for (std::int64_t quarters = -240; quarters <= 360; ++quarters) {
      expect_exp_within_bound(Dyadic(BigInt(quarters), -2), p);
    }
    for (const Dyadic& x :
         {Dyadic(BigInt(1), -100), Dyadic(BigInt(-1), -100), Dyadic(BigInt(1), -1000),
          Dyadic(BigInt(-745)), Dyadic(BigInt(709)), Dyadic(BigInt(1000)), Dyadic(BigInt(-1000)),
          Dyadic(BigInt(100'000)), Dyadic(BigInt(-100'000)), Dyadic(BigInt(1), 31),
          Dyadic(BigInt(-1), 31)}) {
      expect_exp_within_bound(x, p);
    }
  }
  // Real6 arguments of every shape the programs can take to exp, and beyond.
  numdemo::testing::OperandGenerator real6s(53);
  ValueGenerator generate(54);
  for (int i = 0; i < 600; ++i) {
    const Real6 x = real6s.real6_with_exponent(static_cast<unsigned>(generate.between(1, 139)));
    expect_exp_within_bound(Dyadic::from_real6(x), 256);
  }
  for (int i = 0; i < 200; ++i) expect_exp_within_bound(generate.dyadic(320, -40, 20), 320);
  EXPECT_EQ(exp(BigFloat(Dyadic(), 256)).value(), Dyadic(1));
}

// The charts' reference values: e^x for whole x in [-50, 80] to 60 digits, as MPFR gives them.
TEST(ReferenceBigFloatExp, GivesTheChartsSixtyCorrectDigitsFromMinus50To80) {
  for (std::int64_t x = -50; x <= 80; ++x) {
    Mpfr argument(64);
    Mpfr expected(400);
    mpfr_set_si(argument.get(), static_cast<long>(x), MPFR_RNDN);
    mpfr_exp(expected.get(), argument.get(), MPFR_RNDN);
    const std::string digits = scientific_text(to_rational(expected.exact()), 60);
    EXPECT_EQ(scientific_text(exp(BigFloat(Dyadic(BigInt(x)), 256)), 60), digits) << "x = " << x;
  }
  EXPECT_EQ(scientific_text(exp(BigFloat(Dyadic(BigInt(80)), 256)), 60),
            "5.54062238439351005257117339583166129248567288326853228703002E+34");
}

void expect_constant_within_bound(const BigFloat& got, const Mpfr& truth_at_higher_precision) {
  const mpq_class truth = truth_at_higher_precision.exact();
  EXPECT_LE(abs(to_mpq(got.value()) - truth), scaled(truth, 1 - got.precision()))
      << got.precision() << " bits";
}

TEST(ReferenceBigFloatConstants, PiAndEStayWithinTheirErrorBoundAtEveryPrecision) {
  for (const std::int64_t p : {2, 3, 10, 53, 64, 200, 256, 320, 1000}) {
    Mpfr truth(p + 100);
    mpfr_const_pi(truth.get(), MPFR_RNDN);
    expect_constant_within_bound(pi(p), truth);
    EXPECT_EQ(pi(p).precision(), p);
    mpfr_set_ui(truth.get(), 1, MPFR_RNDN);
    mpfr_exp(truth.get(), truth.get(), MPFR_RNDN);
    expect_constant_within_bound(euler_number(p), truth);
  }
  EXPECT_EQ(scientific_text(pi(256), 40), "3.141592653589793238462643383279502884197E+00");
  EXPECT_EQ(scientific_text(euler_number(256), 40),
            "2.718281828459045235360287471352662497757E+00");
}

}  // namespace
}  // namespace reference::testing
