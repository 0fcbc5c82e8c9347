// The portable form's 128-by-64-bit division by digits against the compiler's own 128-bit
// division, on the quotients Real6 takes and on the cases where a digit estimate needs
// correcting.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>

#include "numdemo/detail/wide_division.hpp"

namespace numdemo::testing {
namespace {

__extension__ typedef unsigned __int128 uint128;

void expect_exact(std::uint64_t high, std::uint64_t low, std::uint64_t divisor) {
  const uint128 dividend = (static_cast<uint128>(high) << 64) | low;
  std::uint64_t remainder = ~std::uint64_t{0};
  const std::uint64_t quotient = detail::divide_128_by_64(high, low, divisor, &remainder);
  ASSERT_EQ(quotient, static_cast<std::uint64_t>(dividend / divisor))
      << std::hex << high << ':' << low << " / " << divisor;
  ASSERT_EQ(remainder, static_cast<std::uint64_t>(dividend % divisor))
      << std::hex << high << ':' << low << " / " << divisor;
}

TEST(WideDivision, EdgeCases) {
  const std::uint64_t all = ~std::uint64_t{0};
  struct Case {
    std::uint64_t high, low, divisor;
  };
  const Case cases[] = {
      {0, 0, 1},
      {0, all, 1},
      {0, all, all},
      {all - 1, all, all},  // the largest quotient
      {0, 1, 3},
      {1, 0, 2},                                             // 2^64 / 2
      {0x7FFFFFFF, 0xFFFFFFFF00000000, 0x80000000},          // divisor of one 32-bit digit
      {0x80000000, 0, 0x8000000000000001},                   // the estimate is one too large
      {0x7FFFFFFFFFFFFFFF, all, 0x8000000000000000},         // normalised already
      {0xFFFFFFFE, 0xFFFFFFFF00000001, 0xFFFFFFFF00000001},  // estimates corrected twice
      {1, 0, 0x100000001},
      {0x1FFFF, 0xFFFF000000000000, 0xFFFFFFFFFF},  // a Real6 dividend over a 40-bit mantissa
  };
  for (const Case& c : cases) expect_exact(c.high, c.low, c.divisor);
}

// Random divisors of every width, each with dividends across the whole range below it.
TEST(WideDivision, RandomOperandsOfEveryWidth) {
  std::mt19937_64 random(20261224);
  for (int width = 1; width <= 64; ++width) {
    for (int i = 0; i < 4000; ++i) {
      std::uint64_t divisor = random() >> (64 - width);
      divisor |= std::uint64_t{1} << (width - 1);
      const std::uint64_t high = divisor == 1 ? 0 : random() % divisor;
      expect_exact(high, random(), divisor);
    }
  }
}

// What Real6 divides: a 40-bit mantissa shifted left by 41 over a 40-bit mantissa.
TEST(WideDivision, Real6Quotients) {
  std::mt19937_64 random(6);
  for (int i = 0; i < 200000; ++i) {
    const std::uint64_t a = (random() >> 24) | (std::uint64_t{1} << 39);
    const std::uint64_t b = (random() >> 24) | (std::uint64_t{1} << 39);
    const uint128 dividend = static_cast<uint128>(a) << 41;
    expect_exact(static_cast<std::uint64_t>(dividend >> 64), static_cast<std::uint64_t>(dividend),
                 b);
  }
}

}  // namespace
}  // namespace numdemo::testing
