// Real6 arithmetic on hand-picked operands whose six result bytes are known: the rounding
// corners, the shortened product, the range limits, comparison and conversion.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "numdemo/real6.hpp"
#include "support/exact_reference.hpp"

namespace numdemo::testing {
namespace {

// The result's twelve hex digits, or "error NNN" for an operation that stops.
template <typename Operation>
std::string outcome(Operation operation) {
  // The operation arrives as a callable so that it runs inside this try; a value computed by the
  // caller would throw before outcome is entered. Exceptions other than RunTimeError pass through
  // and fail the test.
  try {
    return hex(operation());
  } catch (const RunTimeError& error) {
    return "error " + std::to_string(error.error_number());
  }
}

// In the hex form the exponent byte comes first, biased so that 81 stands for 2^0, then five
// mantissa bytes with the lowest first. The leading 1 is not stored; its place, the top bit of the
// last byte, holds the sign.
const Real6 one = from_hex("810000000000");
const Real6 two = from_hex("820000000000");
const Real6 half = from_hex("800000000000");
// 0.1 is 1.6 * 2^-4, so the exponent byte is 7D; the fraction 0.6 gives 4C CC CC CC CC and a
// remainder above one half, which rounds the lowest byte up to CD. 0.2 has the same mantissa, one
// exponent higher.
const Real6 tenth = from_hex("7DCDCCCCCC4C");
const Real6 fifth = from_hex("7ECDCCCCCC4C");
// Just below 2^127: exponent byte FF is 2^126 and the mantissa is all ones.
const Real6 largest = from_hex("FFFFFFFFFF7F");
const Real6 smallest = from_hex("010000000000");
// Exponent byte 00 alone makes a value zero, whatever the other five bytes hold.
const Real6 zero_with_garbage = from_hex("00FFFFFFFFFF");

struct BinaryCase {
  const char* name;
  char operation;  // + - * /
  Real6 a;
  Real6 b;
  const char* expected;  // twelve hex digits or "error NNN"
};

std::string apply(const BinaryCase& c) {
  return outcome([&] {
    // Any character other than + - * divides, so a new operation needs its own case before the
    // default.
    switch (c.operation) {
      case '+':
        return c.a + c.b;
      case '-':
        return c.a - c.b;
      case '*':
        return c.a * c.b;
      default:
        return c.a / c.b;
    }
  });
}

TEST(Arithmetic, GivesTheKnownBytes) {
  // 1/3 is rounded up here (AA..AA.AA becomes AA..AB), so three times it lies slightly above 1 and
  // must round back to exactly 1.
  const Real6 third = from_hex("7FABAAAAAA2A");
  // The two ends of the range behave differently: overflow stops with 205, while underflow quietly
  // gives zero. A zero divisor stops with 200 even when the dividend is zero. 19 * (1/19) ends at
  // 1 - 2^-40, the last value below 1.
  const BinaryCase cases[] = {
      // Exponents 40 apart: the larger operand comes back although the sum is nearer the next.
      {"1 + 1.5 * 2^-40", '+', one, from_hex("590000000000"), "810000000000"},
      {"1.5 * 2^-40 + 1", '+', from_hex("590000000000"), one, "810000000000"},
      {"1 + 2^-39", '+', one, from_hex("5A0000000000"), "810100000000"},
      // 257 converted is a short factor with a non-zero low byte: one unit below the nearest.
      {"257 * 0.1", '*', real(257), tenth, "85999999994D"},
      {"0.1 * 257", '*', tenth, real(257), "85999999994D"},
      {"1 / 3", '/', one, real(3), "7FABAAAAAA2A"},
      {"3 * (1/3)", '*', real(3), third, "810000000000"},
      {"19 * (1/19)", '*', real(19), one / real(19), "80FFFFFFFF7F"},
      {"0.1 + 0.2", '+', tenth, fifth, "7F9A99999919"},
      {"0.2 - 0.1", '-', fifth, tenth, "7DCDCCCCCC4C"},
      {"2^-127 + (-1.5 * 2^-127)", '+', from_hex("020000000000"), from_hex("0200000000C0"),
       "010000000080"},
      {"-1.5 * 2^-127 + 2^-127", '+', from_hex("0200000000C0"), from_hex("020000000000"),
       "010000000080"},
      {"largest * 2", '*', largest, two, "error 205"},
      {"largest + largest", '+', largest, largest, "error 205"},
      {"largest - (-largest)", '-', largest, largest.with_sign_flipped(), "error 205"},
      {"largest / 0.5", '/', largest, half, "error 205"},
      {"largest * 1", '*', largest, one, "FFFFFFFFFF7F"},
      {"smallest * 0.5", '*', smallest, half, "000000000000"},
      {"smallest / 2", '/', smallest, two, "000000000000"},
      {"-smallest / 2 (a zero has its sign bit clear)", '/', smallest.with_sign_flipped(), two,
       "000000000000"},
      {"1 / 0", '/', one, Real6{}, "error 200"},
      {"0 / 0", '/', Real6{}, Real6{}, "error 200"},
      {"1 / a zero with other bytes set", '/', one, zero_with_garbage, "error 200"},
      {"0 / 5", '/', Real6{}, real(5), "000000000000"},
      {"6 / -3", '/', real(6), real(-3), "820000000080"},
      {"-0.5 * -0.5", '*', half.with_sign_flipped(), half.with_sign_flipped(), "7F0000000000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // apply returns a std::string, so this compares the text and not the pointers.
    EXPECT_EQ(apply(c), c.expected);
  }
}

TEST(Arithmetic, ProducesZerosWithAllSixBytesZero) {
  const Real6 minus_tenth = tenth.with_sign_flipped();
  // The bytes are checked because comparison treats all zeros as equal and would miss a leftover
  // sign or mantissa. In the first cancellation row the difference is 2^-127 * 2^-39 = 2^-166, far
  // below the smallest value, 2^-128.
  const BinaryCase cases[] = {
      {"x - x", '-', minus_tenth, minus_tenth, "000000000000"},
      {"x + (-x)", '+', tenth, minus_tenth, "000000000000"},
      {"-x * 0", '*', minus_tenth, Real6{}, "000000000000"},
      {"a zero with other bytes set times 5", '*', zero_with_garbage, real(5), "000000000000"},
      {"a zero with other bytes set over 5", '/', zero_with_garbage, real(-5), "000000000000"},
      // The difference needs more left shifts than the exponent has: it underflows to zero.
      {"cancellation below 2^-128", '-', from_hex("020100000000"), from_hex("020000000000"),
       "000000000000"},
      {"cancellation below 2^-128, negative", '-', from_hex("020000000080"),
       from_hex("020100000080"), "000000000000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(apply(c), c.expected);
  }
}

TEST(Arithmetic, ReturnsAnOperandUnchangedWithAllItsBytes) {
  // A negative value whose mantissa bytes all differ, so a lost or swapped byte shows; inverting
  // the sign turns only 9A into 1A.
  const Real6 x = from_hex("8A123456789A");
  // The small operand in the last two rows is just under 2^-30, almost a whole unit in the last
  // place of x, and still leaves x unchanged.
  const BinaryCase cases[] = {
      {"x + zero", '+', x, zero_with_garbage, "8A123456789A"},
      {"x - zero", '-', x, zero_with_garbage, "8A123456789A"},
      {"zero + x", '+', zero_with_garbage, x, "8A123456789A"},
      {"zero - x: x with its sign inverted", '-', zero_with_garbage, x, "8A123456781A"},
      {"zero + zero: the first operand", '+', zero_with_garbage, Real6{}, "00FFFFFFFFFF"},
      {"x + a value 40 binades below", '+', x, from_hex("62FFFFFFFF7F"), "8A123456789A"},
      {"a value 40 binades below - x", '-', from_hex("62FFFFFFFF7F"), x, "8A123456781A"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(apply(c), c.expected);
  }
}

TEST(Comparison, OrdersBySignThenExponentThenFraction) {
  struct Case {
    Real6 a;
    Real6 b;
    int order;
  };
  const Real6 minus_one = one.with_sign_flipped();
  // The order must be exactly -1, 0 or 1, not just have the right sign. Zeros compare equal
  // whatever their sign bit or mantissa bytes.
  const Case cases[] = {
      {Real6{}, zero_with_garbage, 0},
      {from_hex("000000000080"), Real6{}, 0},
      {real(-50), Real6{}, -1},
      {Real6{}, real(-50), 1},
      {real(80), from_hex("870000000020"), 0},
      {smallest, Real6{}, 1},
      {smallest.with_sign_flipped(), Real6{}, -1},
      {smallest.with_sign_flipped(), smallest, -1},
      {one, half, 1},                             // larger exponent
      {from_hex("810100000000"), one, 1},         // same exponent, larger fraction
      {minus_one, half.with_sign_flipped(), -1},  // negatives in reverse
      {from_hex("810100000080"), minus_one, -1},
      {minus_one, largest, -1},
      {largest.with_sign_flipped(), smallest.with_sign_flipped(), -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(hex(c.a) + " vs " + hex(c.b));
    EXPECT_EQ(compare(c.a, c.b), c.order);
    // Swapping the operands tests each row from both sides, so a pair needs listing only once.
    EXPECT_EQ(compare(c.b, c.a), -c.order);
    EXPECT_EQ(c.a == c.b, c.order == 0);
    EXPECT_EQ(c.a < c.b, c.order < 0);
    EXPECT_EQ(c.a > c.b, c.order > 0);
  }
}

TEST(Comparison, AbsoluteValueClearsTheSignBit) {
  EXPECT_EQ(hex(real_abs(real(-50))), "860000000048");
  EXPECT_EQ(hex(real_abs(real(80))), "870000000020");
  EXPECT_TRUE(real_abs(Real6{}).is_zero());
}

TEST(Conversion, IsExactForEveryThirtyTwoBitInteger) {
  constexpr std::int32_t min = std::numeric_limits<std::int32_t>::min();
  constexpr std::int32_t max = std::numeric_limits<std::int32_t>::max();
  // A 32-bit magnitude fits the 40-bit mantissa, so nothing is rounded. The magnitude of min,
  // 2^31, does not fit in int32_t, which catches a conversion that negates before widening.
  const std::int32_t values[] = {0,     1,     -1,    2,      3,       10,  100, 257,    -32768,
                                 32767, 65535, 65537, -65537, 1 << 30, min, max, min + 1};
  for (const std::int32_t value : values) {
    SCOPED_TRACE(value);
    EXPECT_EQ(exact_value(real(value)), value);
  }
  EXPECT_EQ(hex(real(0)), "000000000000");
  EXPECT_EQ(hex(real(1)), "810000000000");
  EXPECT_EQ(hex(real(-1)), "810000000080");
  EXPECT_EQ(hex(real(100)), "870000000048");
  EXPECT_EQ(hex(real(-50)), "8600000000C8");
  EXPECT_EQ(hex(real(min)), "A00000000080");
  // 2^31 - 1 is thirty ones after the leading bit; the nine unused low bits leave the bytes 00 FE.
  EXPECT_EQ(hex(real(max)), "9F00FEFFFF7F");
}

TEST(Arithmetic, SquareIsTheProductWithItself) {
  EXPECT_EQ(hex(real_sqr(real(-3))), "840000000010");
  EXPECT_EQ(hex(real_sqr(tenth)), hex(*nearest_real6(exact_value(tenth) * exact_value(tenth))));
  EXPECT_EQ(outcome([] { return real_sqr(from_hex("C10000000000")); }), "error 205");
  EXPECT_EQ(outcome([] { return real_sqr(from_hex("400000000000")); }), "000000000000");
}

}  // namespace
}  // namespace numdemo::testing
