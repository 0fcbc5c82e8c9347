// Dyadic fractions against GMP's rationals: the exact values of Real6 and double, exact sums,
// products and order, and the normalised form.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>

#include "real6/operand_generator.hpp"
#include "reference/dyadic.hpp"
#include "support/exact_reference.hpp"
#include "support/gmp_bridge.hpp"
#include "value_generator.hpp"

namespace reference::testing {
namespace {

using numdemo::Real6;

TEST(ReferenceDyadic, HoldsTheExactValueOfEveryShapeOfReal6) {
  numdemo::testing::OperandGenerator generate(11);
  for (int i = 0; i < 5000; ++i) {
    const Real6 x = generate.real6();
    EXPECT_EQ(to_mpq(Dyadic::from_real6(x)), numdemo::testing::exact_value(x))
        << numdemo::testing::hex(x);
  }
  // A zero exponent byte is 0 whatever the other bytes hold.
  EXPECT_EQ(Dyadic::from_real6(numdemo::testing::from_hex("00FFFFFFFFFF")), Dyadic());
}

TEST(ReferenceDyadic, HoldsTheExactValueOfEveryKindOfDouble) {
  constexpr double smallest_subnormal = std::numeric_limits<double>::denorm_min();
  // The values include both sides of the border between normal and subnormal doubles: min() is the
  // smallest normal one, and subtracting the smallest subnormal gives the largest subnormal, where
  // the implicit leading bit is gone. -0.0 must come out as plain 0.
  const double specials[] = {0.0,
                             -0.0,
                             smallest_subnormal,
                             -smallest_subnormal,
                             std::numeric_limits<double>::min(),
                             std::numeric_limits<double>::min() - smallest_subnormal,
                             std::numeric_limits<double>::max(),
                             -std::numeric_limits<double>::max(),
                             0.1,
                             1.0 / 3.0,
                             1.0,
                             -2.5};
  for (const double d : specials) {
    // GMP converts a finite double to a rational without rounding, so this is an equality of exact
    // values.
    EXPECT_EQ(to_mpq(Dyadic::from_double(d)), mpq_class(d)) << d;
  }
  ValueGenerator generate(12);
  for (int i = 0; i < 5000; ++i) {
    std::uint64_t bits = generate.bits64();
    // GMP has no rational for an infinity or NaN. Clearing the top exponent bit turns the field
    // 0x7FF into 0x3FF and leaves a finite value.
    if (((bits >> 52) & 0x7FF) == 0x7FF) bits ^= std::uint64_t{1} << 62;  // finite only
    const double d = std::bit_cast<double>(bits);
    EXPECT_EQ(to_mpq(Dyadic::from_double(d)), mpq_class(d)) << std::hex << bits;
  }
}

TEST(ReferenceDyadic, AddsMultipliesAndOrdersExactly) {
  ValueGenerator generate(13);
  for (int i = 0; i < 4000; ++i) {
    // Leading bits from far apart to overlapping, so that sums align across large gaps and
    // cancel to nothing or to a few bits.
    const Dyadic a = generate.dyadic(200, -300, 300);
    Dyadic b = generate.dyadic(200, -300, 300);
    // This makes a + b exactly the short second term, whose leading bit may lie up to 250 places
    // below a's, so nearly all of a cancels.
    if (generate.below(4) == 0) b = -a + generate.dyadic(3, a.floor_log2() - 250, a.floor_log2());
    // Comes last so that a zero replaces whichever b was chosen before.
    if (generate.below(8) == 0) b = Dyadic();
    const mpq_class qa = to_mpq(a);
    const mpq_class qb = to_mpq(b);
    SCOPED_TRACE(qa.get_str(16) + " , " + qb.get_str(16));
    EXPECT_EQ(to_mpq(a + b), qa + qb);
    EXPECT_EQ(to_mpq(a - b), qa - qb);
    EXPECT_EQ(to_mpq(a * b), qa * qb);
    EXPECT_EQ(to_mpq(-a), -qa);
    EXPECT_EQ(a <=> b, cmp(qa, qb) <=> 0);
    EXPECT_EQ(a == b, qa == qb);
    // Zero has no leading bit, so its floor_log2 is not asked for.
    if (!a.is_zero()) {
      EXPECT_EQ(a.floor_log2(), numdemo::testing::floor_log2(qa));
    }
  }
}

TEST(ReferenceDyadic, KeepsAnOddMantissaSoThatEqualValuesHaveEqualMembers) {
  // 12 = 3 * 2^2, so the constructor moves both factors of two from the mantissa into the
  // exponent.
  const Dyadic twelve(BigInt(12), 0);
  EXPECT_EQ(twelve.mantissa(), 3);
  EXPECT_EQ(twelve.exponent(), 2);
  EXPECT_EQ(twelve, Dyadic(BigInt(3), 2));
  // Both are -1.25: -40 * 2^-5 loses three factors of two and becomes -5 * 2^-2, with the sign
  // kept on the mantissa.
  EXPECT_EQ(Dyadic(BigInt(-40), -5), Dyadic(BigInt(-5), -2));
  // Zero can never have an odd mantissa, so its exponent is fixed at 0. Otherwise 0 * 2^17 and
  // Dyadic() would be the same value with different members.
  EXPECT_EQ(Dyadic(BigInt(0), 17).exponent(), 0);
  // 2^3 - 8 cancels completely, and the result has to be that same form of zero.
  EXPECT_EQ(Dyadic(BigInt(1), 3) - Dyadic(BigInt(8), 0), Dyadic());
  EXPECT_EQ(Dyadic(BigInt(5), -1).times_power_of_two(3), Dyadic(BigInt(20), 0));
}

}  // namespace
}  // namespace reference::testing
