// real_sqrt and real_exp: known bytes, the stops, and the accuracy against a 256-bit reference.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "numdemo/real6.hpp"
#include "real6/operand_generator.hpp"
#include "support/exact_reference.hpp"

namespace numdemo::testing {
namespace {

std::string outcome_of(Real6 (*function)(Real6), Real6 x) {
  try {
    return hex(function(x));
  } catch (const RunTimeError& error) {
    return "error " + std::to_string(error.error_number());
  }
}

struct Case {
  const char* name;
  Real6 x;
  const char* expected;  // twelve hex digits or "error NNN"
};

Real6 nearest(const mpq_class& v) {
  return *nearest_real6(v);
}

TEST(RealSqrt, GivesTheKnownBytes) {
  const Case cases[] = {
      {"4", real(4), "820000000000"},
      {"9", real(9), "820000000040"},
      {"2: the nearest", real(2), "81FA33F30435"},
      {"1", real(1), "810000000000"},
      {"0.25", from_hex("7F0000000000"), "800000000000"},
      {"0", Real6{}, "000000000000"},
      {"a zero with other bytes set comes back as it is", from_hex("00FFFFFFFFFF"), "00FFFFFFFFFF"},
      {"-1", real(-1), "error 207"},
      {"the smallest negative value", from_hex("010000000080"), "error 207"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(outcome_of(real_sqrt, c.x), c.expected);
  }
}

TEST(RealExp, GivesTheKnownBytesAndStopsBeyondTheRange) {
  const Case cases[] = {
      {"0", Real6{}, "810000000000"},
      {"1", real(1), "82A35854F82D"},
      {"-1", real(-1), "7F67B1B15A3C"},
      {"0.5", from_hex("800000000000"), "81F2704C0953"},
      {"80", real(80), "F421CCCDBB2A"},
      {"-50", real(-50), "38ECA3EA2B69"},
      {"88", real(88), "FFA9E3B68278"},
      {"nearest 88.0297", nearest(mpq_class(880297, 10000)), "error 205"},
      {"nearest -88.0297", nearest(mpq_class(-880297, 10000)), "error 205"},
      {"100", real(100), "error 205"},
      {"-100", real(-100), "error 205"},
      // So large that |x| / ln 2 itself overflows.
      {"the largest value", from_hex("FFFFFFFFFF7F"), "error 205"},
      {"the most negative value", from_hex("FFFFFFFFFFFF"), "error 205"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(outcome_of(real_exp, c.x), c.expected);
  }
  // Just inside the range: a result, near the largest value or near the smallest.
  for (const mpq_class& x : {mpq_class(880296, 10000), mpq_class(-880296, 10000)}) {
    SCOPED_TRACE(x.get_str());
    const Real6 result = real_exp(nearest(x));
    EXPECT_LT(relative_error(result, high_precision_exp(exact_value(nearest(x)))),
              mpq_class(1, 10'000'000'000));
  }
}

// 1 + f + f^2/2 + ... for a tiny f ends in 1.0 or next to it; an x below 2^-128 is zero.
TEST(RealExp, OfTinyArgumentsIsOne) {
  EXPECT_EQ(hex(real_exp(from_hex("010000000000"))), "810000000000");
  EXPECT_EQ(hex(real_exp(from_hex("010000000080"))), "810000000000");
  EXPECT_EQ(hex(real_exp(from_hex("00FFFFFFFFFF"))), "810000000000");
}

TEST(RealSqrtAgainstReference, IsWithinOneUnitAndMostlyTheNearest) {
  OperandGenerator generator(7);
  constexpr int samples = 20000;
  int nearest_count = 0;
  for (int i = 0; i < samples; ++i) {
    const Real6 x = make_real6(false, generator.exponent(), generator.mantissa());
    const Real6 root = real_sqrt(x);
    const mpq_class exact = high_precision_sqrt(exact_value(x));
    ASSERT_LE(abs(units_from(root, exact)), 1) << hex(x) << " gave " << hex(root);
    if (root == nearest(exact)) ++nearest_count;
  }
  // The iteration's last halving leaves about a quarter of the roots one unit off; a root that
  // stopped an iteration early or started from the wrong exponent would be off far more often.
  EXPECT_GT(nearest_count, samples * 6 / 10);
}

// The error comes from rounding y = |x| / ln 2 (its unit grows with |x|) and from the stored
// ln 2, so the bound grows with |x|: 5E-12 + 1.2E-12 |x|, about 1E-10 at the top of the range.
mpq_class exp_error_bound(const mpq_class& x) {
  return mpq_class(5, 1'000'000'000'000) + mpq_class(12, 10'000'000'000'000) * abs(x);
}

TEST(RealExpAgainstReference, RelativeErrorGrowsWithTheArgumentOnly) {
  OperandGenerator generator(8);
  const mpq_class limit(880296, 10000);
  mpq_class worst_small = 0;  // over |x| <= 2
  for (int i = 0; i < 20000; ++i) {
    // Exponent bytes 100 .. 135: |x| from about 1E-9 to below 128; the mantissa shapes as for
    // the arithmetic.
    const Real6 x = make_real6(generator.sign(), 100 + static_cast<unsigned>(generator.below(36)),
                               generator.mantissa());
    const mpq_class exact_x = exact_value(x);
    if (abs(exact_x) > limit) {
      EXPECT_EQ(outcome_of(real_exp, x), "error 205") << hex(x);
      continue;
    }
    const Real6 result = real_exp(x);
    const mpq_class error = relative_error(result, high_precision_exp(exact_x));
    ASSERT_LE(error, exp_error_bound(exact_x)) << hex(x) << " gave " << hex(result);
    if (abs(exact_x) <= 2 && error > worst_small) worst_small = error;
  }
  EXPECT_LT(worst_small, mpq_class(5, 1'000'000'000'000));
}

}  // namespace
}  // namespace numdemo::testing
