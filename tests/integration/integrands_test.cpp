#include "integration/integrands.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "numdemo/real6.hpp"
#include "numdemo/real6_text.hpp"

namespace {

using integration::grid_point;
using integration::integrand_f;
using integration::integrand_g;
using numdemo::real;
using numdemo::Real6;

// The rules take f(0), f(1) and g(0) as exact values; a rounding in the square root or the
// exponential at these points would show in every printed result.
TEST(Integrands, AreExactAtTheEndsOfTheInterval) {
  EXPECT_EQ(integrand_f(numdemo::real_zero).bytes(), real(4).bytes());
  EXPECT_EQ(integrand_f(numdemo::real_one).bytes(), Real6{}.bytes());
  EXPECT_EQ(integrand_g(numdemo::real_zero).bytes(), real(2).bytes());
}

std::string printed(Real6 value) {
  return std::string(numdemo::format_fixed(value, 9).view());
}

TEST(Integrands, PrintWithNineDecimals) {
  const Real6 half = numdemo::real_one / real(2);
  EXPECT_EQ(printed(integrand_g(numdemo::real_one)), "3.718281828");
  EXPECT_EQ(printed(integrand_f(half)), "3.464101615");
}

// The Real6 next below 1: mantissa 2^40 - 1 at exponent 128.
constexpr Real6 one_minus_ulp = Real6::pack(false, 128, (std::uint64_t{1} << 40) - 1);

TEST(GridPoint, LastPointOfNineteenIntervalsLiesOneUnitBelowOne) {
  const Real6 h = numdemo::real_one / real(19);
  EXPECT_EQ(grid_point(19, h).bytes(), one_minus_ulp.bytes());
  const Real6 tenth = numdemo::real_one / real(10);
  EXPECT_EQ(grid_point(10, tenth).bytes(), numdemo::real_one.bytes());
}

// The rectangle rule evaluates f at real(n) * (1/real(n)); above 1 the square root of f would
// stop the program with 207. Checked for every count the 16-bit n can hold.
TEST(GridPoint, LastPointNeverExceedsOne) {
  for (std::int32_t n = 1; n <= 32767; ++n) {
    const Real6 h = numdemo::real_one / real(n);
    const Real6 last = grid_point(static_cast<std::int16_t>(n), h);
    if (last > numdemo::real_one) FAIL() << "n = " << n << " gives a last point above 1";
  }
}

}  // namespace
