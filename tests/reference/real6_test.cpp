// The Real6 helpers against tests/support/exact_reference (GMP): the nearest Real6 of exact
// values of every kind, units in the last place, errors in them, and the neighbours.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "real6/operand_generator.hpp"
#include "reference/decimal_text.hpp"
#include "reference/real6_rounding.hpp"
#include "reference/real6_units.hpp"
#include "support/exact_reference.hpp"
#include "support/gmp_bridge.hpp"
#include "value_generator.hpp"

namespace reference::testing {
namespace {

using numdemo::Real6;
using numdemo::testing::exact_value;
using numdemo::testing::from_hex;
using numdemo::testing::hex;

std::string text_of(const std::optional<Real6>& x) {
  return x ? hex(*x) : "overflow";
}

void expect_nearest_as_reference(const mpq_class& v) {
  EXPECT_EQ(text_of(nearest_real6(to_rational(v))), text_of(numdemo::testing::nearest_real6(v)))
      << v.get_str();
}

TEST(ReferenceNearestReal6, AgreesWithTheExactReferenceOnValuesOfEveryKind) {
  numdemo::testing::OperandGenerator real6s(61);
  ValueGenerator generate(62);
  const mpq_class eighth(1, 8);
  for (int i = 0; i < 3000; ++i) {
    const Real6 x = real6s.real6();
    const mpq_class v = exact_value(x);
    expect_nearest_as_reference(v);
    if (x.is_zero()) continue;
    // Steps of an eighth of a unit across the neighbours, halves and a hair off them.
    const mpq_class unit = numdemo::testing::unit_in_last_place(v);
    const mpq_class hair = unit * numdemo::testing::power_of_two(-70);
    const mpq_class offset = unit * eighth * generate.between(-12, 12);
    expect_nearest_as_reference(v + offset);
    expect_nearest_as_reference(v + unit / 2 + hair);
    expect_nearest_as_reference(v + unit / 2 - hair);
    expect_nearest_as_reference(v - unit / 4);
    // Exact sums, products and quotients of two Real6, as the operations would round them.
    const mpq_class w = exact_value(real6s.real6());
    expect_nearest_as_reference(v + w);
    expect_nearest_as_reference(v * w);
    if (w != 0) expect_nearest_as_reference(v / w);
  }
  // Rationals with long denominators across the whole range and past both ends.
  for (int i = 0; i < 2000; ++i) {
    BigInt denominator = abs(generate.big_int(3)) + 1;
    const mpq_class v = fraction(to_mpz(generate.big_int(3)), to_mpz(denominator));
    expect_nearest_as_reference(scaled(v, generate.between(-230, 200)));
  }
}

TEST(ReferenceNearestReal6, RoundsTypedDecimalsAsTheExactReferenceDoes) {
  for (const char* text : {"0.1", "-0.1", "0.3", "1e-38", "2.9387358770557187e-39", "1.7e38",
                           "1.7014118346e38", "1.70141183460314489e38", "80", "-50", "1e-40",
                           "3.14159265358979323846", "2.71828182845904523536"}) {
    const std::optional<Rational> v = parse_decimal(text);
    ASSERT_TRUE(v.has_value()) << text;
    expect_nearest_as_reference(to_mpq(*v));
  }
  EXPECT_EQ(hex(*nearest_real6(*parse_decimal("0.1"))), "7DCDCCCCCC4C");
}

TEST(ReferenceReal6Units, UnitInTheLastPlaceIsTheWeightOfTheLowestMantissaBit) {
  numdemo::testing::OperandGenerator real6s(63);
  for (int i = 0; i < 2000; ++i) {
    const Real6 x = real6s.real6();
    EXPECT_EQ(to_mpq(unit_in_last_place(x)), numdemo::testing::unit_in_last_place(exact_value(x)))
        << hex(x);
  }
  EXPECT_EQ(unit_in_last_place(from_hex("810000000000")), Dyadic(BigInt(1), -39));
  EXPECT_EQ(unit_in_last_place(from_hex("010000000080")), Dyadic(BigInt(1), -167));
}

TEST(ReferenceReal6Units, MeasuresErrorsInUnitsOfTheReferencesLastPlace) {
  numdemo::testing::OperandGenerator real6s(64);
  ValueGenerator generate(65);
  for (int i = 0; i < 2000; ++i) {
    const Real6 x = real6s.real6();
    const mpq_class v = exact_value(x);
    // A reference near x, across binade boundaries too, or anywhere.
    mpq_class reference = generate.coin()
                              ? v + v * fraction(generate.between(-3000, 3000), 1'000'000'000'000)
                              : exact_value(real6s.real6());
    if (reference == 0) reference = 1;
    EXPECT_EQ(to_mpq(error_in_real6_ulps(to_rational(v), to_rational(reference))),
              numdemo::testing::units_from(x, reference))
        << hex(x) << " against " << reference.get_str();
  }
  // The Real6 nearest 0.1 lies a fifth of a unit above it.
  const Rational tenth = *parse_decimal("0.1");
  EXPECT_EQ(error_in_real6_ulps(Rational(Dyadic::from_real6(*nearest_real6(tenth))), tenth),
            Rational(BigInt(1), BigInt(5)));
}

TEST(ReferenceReal6Neighbours, StepToTheAdjacentValueAndStopAtTheEnds) {
  const struct {
    const char* x;
    const char* above;
    const char* below;
  } cases[] = {
      {"000000000000", "010000000000", "010000000080"},
      {"00FFFFFFFFFF", "010000000000", "010000000080"},
      {"010000000000", "010100000000", "000000000000"},
      {"010000000080", "000000000000", "010100000080"},
      {"810000000000", "810100000000", "80FFFFFFFF7F"},
      {"810000000080", "80FFFFFFFFFF", "810100000080"},
      {"80FFFFFFFF7F", "810000000000", "80FEFFFFFF7F"},
      {"FFFFFFFFFF7F", "overflow", "FFFEFFFFFF7F"},
      {"FFFFFFFFFFFF", "FFFEFFFFFFFF", "overflow"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(text_of(real6_above(from_hex(c.x))), c.above) << c.x;
    EXPECT_EQ(text_of(real6_below(from_hex(c.x))), c.below) << c.x;
  }
}

// No Real6 lies between x and its neighbour: the nearest Real6 of anything just inside the
// gap is one of the two, and the two are one unit of the smaller one apart.
TEST(ReferenceReal6Neighbours, LeaveNoRepresentableValueBetween) {
  numdemo::testing::OperandGenerator real6s(66);
  for (int i = 0; i < 3000; ++i) {
    const Real6 x = real6s.real6();
    const std::optional<Real6> up = real6_above(x);
    if (!up) continue;
    SCOPED_TRACE(hex(x) + " -> " + hex(*up));
    const mpq_class low = exact_value(x);
    const mpq_class high = exact_value(*up);
    ASSERT_LT(low, high);
    EXPECT_EQ(hex(*real6_below(*up)), hex(x.is_zero() ? Real6{} : x));
    const mpq_class hair = (high - low) * numdemo::testing::power_of_two(-60);
    EXPECT_EQ(text_of(numdemo::testing::nearest_real6(low + hair)), hex(x.is_zero() ? Real6{} : x));
    EXPECT_EQ(text_of(numdemo::testing::nearest_real6(high - hair)), hex(*up));
    if (low != 0 && high != 0) {
      const Real6 smaller = abs(low) < abs(high) ? x : *up;
      EXPECT_EQ(high - low, to_mpq(unit_in_last_place(smaller)));
    }
  }
}

}  // namespace
}  // namespace reference::testing
