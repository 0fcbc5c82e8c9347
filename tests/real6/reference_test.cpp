// The exact reference itself: it judges every other Real6 test, so its rounding at the edges
// of the range is checked on values whose nearest Real6 is known by construction.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "support/exact_reference.hpp"

namespace numdemo::testing {
namespace {

// Checks the rational-arithmetic reference against values worked out by hand. Bytes go through
// from_hex to exact_value and become a rational; nearest_real6 takes a rational back to bytes,
// which hex prints for comparison. The later tests cover the measures of distance, the
// high-precision functions and the rejection of malformed hex. The tests share no state, so their
// order does not matter.
TEST(ExactValue, GivesTheRationalOfTheBytes) {
  EXPECT_EQ(exact_value(from_hex("810000000000")), 1);
  // Exponent byte 86 gives 2^(0x86 - 0x81) = 32. In the last byte, C8, the top bit is the sign and
  // the remaining 0x48 makes the mantissa 1.5625, so the value is -50.
  EXPECT_EQ(exact_value(from_hex("8600000000C8")), -50);
  EXPECT_EQ(exact_value(from_hex("870000000020")), 80);
  EXPECT_EQ(exact_value(from_hex("010000000000")), power_of_two(-128));
  EXPECT_EQ(exact_value(from_hex("FFFFFFFFFF7F")), (2 - power_of_two(-39)) * power_of_two(126));
  // Any zero is 0, whatever its other bytes hold.
  EXPECT_EQ(exact_value(from_hex("00FFFFFFFFFF")), 0);
}

// Underflow is not nullopt: a value too small to represent expects the bytes of zero.
struct NearestCase {
  const char* name;
  mpq_class value;
  std::optional<std::string> nearest;  // nullopt: above the range
};

TEST(NearestReal6, RoundsHalvesAwayFromZeroAndHandlesTheEdgesOfTheRange) {
  // The spacing of values in [1, 2). It scales with the power of two, so next to the largest value
  // it is 2^-39 * 2^126 = 2^87, and half a unit there is 2^86.
  const mpq_class ulp_at_one = power_of_two(-39);
  const mpq_class smallest = power_of_two(-128);
  const mpq_class largest = (2 - ulp_at_one) * power_of_two(126);
  const NearestCase cases[] = {
      {"zero", 0, "000000000000"},
      {"0.1", mpq_class(1, 10), "7DCDCCCCCC4C"},
      {"-0.1", mpq_class(-1, 10), "7DCDCCCCCCCC"},
      {"1/3", mpq_class(1, 3), "7FABAAAAAA2A"},
      {"0.3", mpq_class(3, 10), "7F9A99999919"},
      {"1 + half a unit goes up", 1 + ulp_at_one / 2, "810100000000"},
      {"-1 - half a unit goes down", -1 - ulp_at_one / 2, "810100000080"},
      {"just below half a unit stays", 1 + ulp_at_one / 2 - power_of_two(-100), "810000000000"},
      {"carry into the exponent", 2 - ulp_at_one / 2, "820000000000"},
      {"largest", largest, "FFFFFFFFFF7F"},
      {"just below half a unit over the largest",
       largest + ulp_at_one * power_of_two(126) / 2 - power_of_two(-10), "FFFFFFFFFF7F"},
      {"half a unit over the largest", largest + ulp_at_one * power_of_two(126) / 2, std::nullopt},
      {"2^127", power_of_two(127), std::nullopt},
      {"smallest", smallest, "010000000000"},
      {"-smallest", -smallest, "010000000080"},
      {"half a unit below the smallest rounds up to it", smallest - smallest * ulp_at_one / 4,
       "010000000000"},
      {"just below 2^-128 after rounding", smallest * (1 - ulp_at_one), "000000000000"},
      {"2^-129", power_of_two(-129), "000000000000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto got = nearest_real6(c.value);
    // ASSERT leaves the test on a mismatch, so c.nearest is never dereferenced while empty.
    ASSERT_EQ(got.has_value(), c.nearest.has_value());
    if (got) {
      EXPECT_EQ(hex(*got), *c.nearest);
    }
  }
}

TEST(NearestReal6, GivesBackEveryRepresentedValue) {
  // No zero with stray bytes belongs here: 00FFFFFFFFFF has the value 0, which comes back as
  // 000000000000.
  for (const char* bytes : {"810000000000", "FFFFFFFFFF7F", "010000000000", "0100000000FF",
                            "8A123456789A", "7DCDCCCCCCCC"}) {
    EXPECT_EQ(hex(*nearest_real6(exact_value(from_hex(bytes)))), bytes);
  }
}

TEST(Units, MeasureDistanceInUnitsOfTheExactValue) {
  const Real6 one = from_hex("810000000000");
  const Real6 one_up = from_hex("810100000000");
  EXPECT_EQ(units_from(one_up, 1), 1);
  EXPECT_EQ(units_from(one, exact_value(one_up)), -1);
  // (1 - 3/2) / 2^-39 = -2^38; the sign shows that the result lies below the exact value.
  EXPECT_EQ(units_from(one, mpq_class(3, 2)), -mpq_class(1) / 2 * power_of_two(39));
  EXPECT_EQ(relative_error(one, 2), mpq_class(1, 2));
  EXPECT_EQ(floor_log2(mpq_class(1, 3)), -2);
  EXPECT_EQ(floor_log2(mpq_class(-4)), 2);
  EXPECT_EQ(ordinal(one_up) - ordinal(one), 1);
  // Neighbours across a change of exponent byte still differ by one.
  EXPECT_EQ(ordinal(from_hex("820000000000")) - ordinal(from_hex("81FFFFFFFF7F")), 1);
  EXPECT_EQ(ordinal(from_hex("810000000080")), -ordinal(one));
  EXPECT_EQ(ordinal(from_hex("00123456789A")), 0);
}

TEST(HighPrecision, AgreesWithKnownValuesFarBeyondTheType) {
  const mpq_class root2 = high_precision_sqrt(2);
  EXPECT_LT(abs(root2 * root2 - 2), power_of_two(-250));
  EXPECT_EQ(high_precision_sqrt(mpq_class(9, 4)), mpq_class(3, 2));
  // The numerator ends in 7 and so shares no factor with the power of ten: the fraction is already
  // in lowest terms, as GMP arithmetic requires.
  const mpq_class e_to_31_places(
      "27182818284590452353602874713527/10000000000000000000000000000000");
  // Cutting e after 31 places costs less than 1E-31, within the bound of about 8.3E-31.
  EXPECT_LT(abs(high_precision_exp(1) - e_to_31_places), mpq_class(1, 1000000) * power_of_two(-80));
  EXPECT_EQ(high_precision_exp(0), 1);
}

TEST(FromHex, RejectsWhatIsNotTwelveHexDigits) {
  EXPECT_EQ(hex(from_hex("7dcdcccccc4c")), "7DCDCCCCCC4C");
  EXPECT_THROW(from_hex("81000000000"), std::invalid_argument);
  EXPECT_THROW(from_hex("81000000000G"), std::invalid_argument);
}

}  // namespace
}  // namespace numdemo::testing
