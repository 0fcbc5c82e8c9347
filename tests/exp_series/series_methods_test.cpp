/*
 * Pins two ways of summing the exponential series, one direct and one on a halved argument, to
 * known results. A table of integer arguments fixes how many terms each method adds and, for the
 * stable one, how far the argument is halved. The remaining tests compare stored bytes or exact
 * rationals, so no tolerance hides a changed rounding except where a bound is written out.
 */
#include "exp_series/series_methods.hpp"

#include <gmpxx.h>
#include <gtest/gtest.h>

#include <optional>

#include "numdemo/real6.hpp"
#include "support/exact_reference.hpp"

namespace {

using exp_series::exp_series_stable;
using exp_series::exp_series_unstable;
using exp_series::halve_to_unit_range;
using numdemo::real;
using numdemo::Real6;
using numdemo::testing::exact_value;

TEST(TermThreshold, IsTheRealNearestOneMillionth) {
  const auto nearest = numdemo::testing::nearest_real6(mpq_class(1, 1000000));
  ASSERT_TRUE(nearest.has_value());
  EXPECT_EQ(nearest->bytes(), exp_series::term_threshold.bytes());
  // 2^59 / 10^6 is about 576460752303.42, which rounds down to this integer; it lies between 2^39
  // and 2^40, so it fills a 40-bit significand.
  EXPECT_EQ(exact_value(exp_series::term_threshold),
            mpq_class(576460752303UL) * numdemo::testing::power_of_two(-59));
}

enum class Method { unstable, stable };

struct TermCountCase {
  int x;
  Method method;
  std::int16_t terms;
  // For the stable method where known: the number of halvings and the halved argument times
  // 2^10 (all stated halved arguments are multiples of 2^-10).
  std::optional<std::int16_t> halvings;
  // Must be set whenever halvings is: the test checks only halvings before it reads both.
  std::optional<int> halved_times_1024;
};

class TermCounts : public testing::TestWithParam<TermCountCase> {};

TEST_P(TermCounts, CountTheIndexOfTheLastTermAdded) {
  const TermCountCase& c = GetParam();
  const Real6 x = real(c.x);
  const exp_series::SeriesResult sum =
      c.method == Method::unstable ? exp_series_unstable(x) : exp_series_stable(x);
  // The term that ends the direct sum is counted too: for x = 1, 1/9! is still above one millionth
  // and 1/10! is below it, so 10 is expected.
  EXPECT_EQ(sum.term_count, c.terms);
  if (c.halvings) {
    const auto halved = halve_to_unit_range(x);
    EXPECT_EQ(halved.halvings, *c.halvings);
    // Dividing by a power of two is exact, so equality is fair: -10 halved four times is -0.625,
    // or -640/1024.
    EXPECT_EQ(halved.y, real(*c.halved_times_1024) / real(1024));
  }
}

constexpr Method U = Method::unstable;
constexpr Method S = Method::stable;

INSTANTIATE_TEST_SUITE_P(
    BothMethods, TermCounts,
    testing::Values(TermCountCase{0, U, 1, {}, {}}, TermCountCase{0, S, 1, 0, 0},
                    TermCountCase{1, U, 10, {}, {}}, TermCountCase{1, S, 15, 0, 1024},
                    TermCountCase{-1, U, 10, {}, {}}, TermCountCase{-1, S, 16, 0, -1024},
                    TermCountCase{2, U, 14, {}, {}}, TermCountCase{2, S, 15, 1, 1024},
                    TermCountCase{-10, U, 37, {}, {}}, TermCountCase{-10, S, 13, 4, -640},
                    TermCountCase{-20, U, 65, {}, {}}, TermCountCase{64, U, 184, {}, {}},
                    TermCountCase{64, S, 15, 6, 1024}, TermCountCase{80, U, 228, {}, {}},
                    TermCountCase{80, S, 13, 7, 640}, TermCountCase{50, U, 146, {}, {}},
                    TermCountCase{50, S, 14, 6, 800}, TermCountCase{-50, U, 146, {}, {}},
                    TermCountCase{-50, S, 14, 6, -800}));

TEST(SeriesMethods, ZeroGivesExactlyOne) {
  EXPECT_EQ(exp_series_unstable(numdemo::real_zero).value.bytes(), numdemo::real_one.bytes());
  EXPECT_EQ(exp_series_stable(numdemo::real_zero).value.bytes(), numdemo::real_one.bytes());
}

// At -50 the direct sum cancels so badly that even its sign is wrong, while the halved series
// agrees with e^-50 to about ten digits. Both are checked against the exact e^-50.
TEST(SeriesMethods, StableSumSurvivesTheCancellationThatRuinsTheDirectOne) {
  const mpq_class e_minus_50 = numdemo::testing::high_precision_exp(-50);
  const Real6 x = real(-50);

  const mpq_class unstable = exact_value(exp_series_unstable(x).value);
  // The largest terms are near 2.9e20, where neighbouring 40-bit values differ by 2^28, about
  // 2.7e8; a result of this size is therefore rounding error alone.
  EXPECT_LT(unstable, mpq_class(-154000000));
  EXPECT_GT(unstable, mpq_class(-155000000));

  const mpq_class stable = exact_value(exp_series_stable(x).value);
  // The error must be relative: e^-50 is about 2e-22, so even a sum of zero would meet an absolute
  // bound of 1e-9.
  const mpq_class relative = abs(stable - e_minus_50) / e_minus_50;
  EXPECT_LT(relative, mpq_class(1, 1000000000));
}

}  // namespace
