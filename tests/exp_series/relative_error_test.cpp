#include <gmpxx.h>
#include <gtest/gtest.h>

#include "exp_series/comparison_screen.hpp"
#include "numdemo/real6.hpp"
#include "support/exact_reference.hpp"

namespace {

using numdemo::real;
using numdemo::Real6;
using numdemo::testing::exact_value;
using numdemo::testing::hex;
using numdemo::testing::nearest_real6;

// The error is |e - approximation| * 100, rounded, then divided by e, rounded. For these pairs
// the difference is exact, and dividing first would round differently in some of them (3 and 1,
// 1/3 and 0, 6 and 1), so only the product before the quotient matches the reference.
TEST(RelativeErrorPercent, MultipliesByHundredBeforeDividing) {
  const Real6 third = numdemo::real_one / real(3);
  const struct {
    Real6 exact;
    Real6 approximation;
  } cases[] = {
      {real(3), real(1)}, {third, numdemo::real_zero}, {real(6), real(1)}, {real(7), real(10)}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << hex(c.exact) << " " << hex(c.approximation));
    const mpq_class e = exact_value(c.exact);
    const auto product = nearest_real6(abs(e - exact_value(c.approximation)) * 100);
    ASSERT_TRUE(product.has_value());
    const auto expected = nearest_real6(exact_value(*product) / e);
    ASSERT_TRUE(expected.has_value());
    EXPECT_EQ(hex(exp_series::relative_error_percent(c.exact, c.approximation)), hex(*expected));
  }
}

}  // namespace
