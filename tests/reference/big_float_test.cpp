// BigFloat's conversions and four operations against MPFR at the same precision, rounding to
// nearest: each result must be MPFR's to the bit.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "reference/big_float.hpp"
#include "reference/decimal_text.hpp"
#include "support/gmp_bridge.hpp"
#include "value_generator.hpp"

namespace reference::testing {
namespace {

constexpr std::int64_t precisions[] = {53, 200, 256, 320};

// A BigFloat of `precision` bits whose leading bit lies `gap` below `leading`'s (or anywhere
// when gap is negative): gaps around the precision put the other operand at the rounding
// boundaries of a sum, and far beyond them.
BigFloat operand(ValueGenerator& generate, std::int64_t precision, const BigFloat* leading,
                 std::int64_t gap) {
  const std::int64_t top = leading == nullptr || leading->value().is_zero()
                               ? generate.between(-200, 200)
                               : leading->value().floor_log2() - gap;
  return BigFloat(generate.dyadic(precision, top, top), precision);
}

void expect_same(const BigFloat& got, const Mpfr& expected) {
  EXPECT_EQ(to_mpq(got.value()), expected.exact());
}

using MpfrOperation = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_srcptr, mpfr_rnd_t);

void expect_operations_match(const BigFloat& a, const BigFloat& b) {
  SCOPED_TRACE(::testing::PrintToString(a) + " , " + ::testing::PrintToString(b));
  const std::int64_t precision = std::max(a.precision(), b.precision());
  Mpfr ma(a.precision());
  Mpfr mb(b.precision());
  set_exactly(ma, a);
  set_exactly(mb, b);
  const auto expected = [&](MpfrOperation operation) {
    auto result = std::make_unique<Mpfr>(precision);
    operation(result->get(), ma.get(), mb.get(), MPFR_RNDN);
    return result;
  };
  expect_same(a + b, *expected(mpfr_add));
  expect_same(a - b, *expected(mpfr_sub));
  expect_same(a * b, *expected(mpfr_mul));
  if (!b.value().is_zero()) expect_same(a / b, *expected(mpfr_div));
  EXPECT_EQ((a + b).precision(), precision);
  EXPECT_EQ(a <=> b, mpfr_cmp(ma.get(), mb.get()) <=> 0);
}

TEST(ReferenceBigFloat, RoundsSumsProductsAndQuotientsLikeMpfr) {
  ValueGenerator generate(41);
  for (const std::int64_t p : precisions) {
    SCOPED_TRACE("precision " + std::to_string(p));
    const std::int64_t gaps[] = {-1, 0, 1, 2, p - 2, p - 1, p, p + 1, p + 2, p + 3, 2 * p, 5000};
    for (int i = 0; i < 1500; ++i) {
      const BigFloat a = operand(generate, p, nullptr, -1);
      const BigFloat b = operand(generate, p, &a, gaps[generate.below(std::size(gaps))]);
      expect_operations_match(a, b);
      expect_operations_match(b, a);
    }
  }
}

TEST(ReferenceBigFloat, RoundsToTheLargerPrecisionOfMixedOperands) {
  ValueGenerator generate(42);
  for (int i = 0; i < 1000; ++i) {
    const BigFloat a = operand(generate, 64, nullptr, -1);
    const BigFloat b = operand(generate, 300, &a, generate.between(-10, 310));
    expect_operations_match(a, b);
  }
}

// A term just above, at and just below a quarter or half unit of 1's last place, both ways:
// where the sum starts to leave 1, and the ties that go to the even neighbour.
TEST(ReferenceBigFloat, RoundsSumsAtTheBoundariesNextToOne) {
  for (const std::int64_t p : precisions) {
    const BigFloat one(Dyadic(1), p);
    const Dyadic unit(BigInt(1), 1 - p);  // of 1's last place; below 1 it is unit / 2
    const Dyadic tiny(BigInt(1), -3 * p);
    for (const Dyadic& term :
         {unit.times_power_of_two(-1), unit.times_power_of_two(-2), unit.times_power_of_two(-3),
          unit * Dyadic(3).times_power_of_two(-1)}) {
      for (const Dyadic& nudge : {Dyadic(), tiny, -tiny}) {
        for (const Dyadic& t : {term + nudge, -(term + nudge)}) {
          expect_operations_match(one, BigFloat(t, 3 * p + 2));
          expect_operations_match(BigFloat(Dyadic(1) + unit, p), BigFloat(t, 3 * p + 2));
        }
      }
    }
    // Exact ties at p bits: 1 + unit/2 goes down to 1, 1 + 3 unit/2 up to 1 + 2 unit.
    EXPECT_EQ((one + BigFloat(unit.times_power_of_two(-1), p)).value(), Dyadic(1));
    EXPECT_EQ((BigFloat(Dyadic(1) + unit, p) + BigFloat(unit.times_power_of_two(-1), p)).value(),
              Dyadic(1) + unit.times_power_of_two(1));
  }
}

TEST(ReferenceBigFloat, RoundsRationalsAndDyadicsOnTheWayInLikeMpfr) {
  ValueGenerator generate(43);
  for (const std::int64_t p : precisions) {
    for (int i = 0; i < 1000; ++i) {
      BigInt denominator = generate.big_int(12);
      if (denominator.is_zero()) denominator = 3;
      const Rational r(generate.big_int(14), denominator);
      Mpfr expected(p);
      mpfr_set_q(expected.get(), to_mpq(r).get_mpq_t(), MPFR_RNDN);
      expect_same(BigFloat(r, p), expected);
      const Dyadic d = generate.dyadic(3 * p, -500, 500);
      mpfr_set_q(expected.get(), to_mpq(d).get_mpq_t(), MPFR_RNDN);
      expect_same(BigFloat(d, p), expected);
      EXPECT_EQ(BigFloat(d, p).precision(), p);
    }
  }
}

TEST(ReferenceBigFloat, ConvertsToDoubleAndDecimalDigitsLikeMpfr) {
  ValueGenerator generate(44);
  for (int i = 0; i < 1000; ++i) {
    const BigFloat x(generate.dyadic(256, -1100, 1030), 256);
    Mpfr m(256);
    set_exactly(m, x);
    EXPECT_EQ(x.to_double(), mpfr_get_d(m.get(), MPFR_RNDN)) << ::testing::PrintToString(x);
    // MPFR's digits, d1d2...dn with the point before d1, to ours d1.d2...dn E(exp - 1).
    mpfr_exp_t exponent = 0;
    char* digits = mpfr_get_str(nullptr, &exponent, 10, 60, m.get(), MPFR_RNDN);
    const std::string text = digits;
    mpfr_free_str(digits);
    const bool negative = text.front() == '-';
    const std::string body = negative ? text.substr(1) : text;
    const SignificantDigits ours = significant_digits(x.to_rational(), 60);
    EXPECT_EQ(ours.negative, negative);
    EXPECT_EQ(ours.digits, body);
    EXPECT_EQ(ours.exponent, exponent - 1);
  }
}

}  // namespace
}  // namespace reference::testing
