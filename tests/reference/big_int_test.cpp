// BigInt against GMP's integers: arithmetic, both divisions, shifts, bits and decimal text.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "reference/big_int.hpp"
#include "support/gmp_bridge.hpp"
#include "value_generator.hpp"

namespace reference::testing {
namespace {

std::string trace(const mpz_class& a, const mpz_class& b) {
  return "a = 0x" + a.get_str(16) + ", b = 0x" + b.get_str(16);
}

// Checks one operand pair against GMP under both rounding rules. They part only when the signs
// differ and the division is inexact: -7 by 2 truncates to -3 remainder -1, but floors to -4
// remainder 1. b must not be zero, since GMP raises a division error there, so callers pick
// non-zero divisors.
void expect_divisions_match(const BigInt& a, const BigInt& b) {
  const mpz_class za = to_mpz(a);
  const mpz_class zb = to_mpz(b);
  SCOPED_TRACE(trace(za, zb));
  mpz_class q;
  mpz_class r;
  mpz_tdiv_qr(q.get_mpz_t(), r.get_mpz_t(), za.get_mpz_t(), zb.get_mpz_t());
  const DivMod truncating = divmod_truncating(a, b);
  EXPECT_EQ(truncating.quotient, to_big_int(q));
  EXPECT_EQ(truncating.remainder, to_big_int(r));
  // The same q and r are overwritten here, so the truncating results have to be compared before
  // this call.
  mpz_fdiv_qr(q.get_mpz_t(), r.get_mpz_t(), za.get_mpz_t(), zb.get_mpz_t());
  const DivMod floor = divmod_floor(a, b);
  EXPECT_EQ(floor.quotient, to_big_int(q));
  EXPECT_EQ(floor.remainder, to_big_int(r));
}

// Results are compared as BigInts, member by member, so a zero with a sign or a zero limb on
// top would show as a mismatch even where the value is right.
TEST(ReferenceBigInt, AgreesWithGmpOnSumsProductsAndOrder) {
  ValueGenerator generate(1);
  for (int i = 0; i < 4000; ++i) {
    const BigInt a = generate.big_int(8);
    // Half the pairs make b almost -a, so that a + b comes to just the small second term and the
    // sum has to cancel the rest of a.
    const BigInt b = generate.coin() ? generate.big_int(8) : -a + generate.big_int(1);
    const mpz_class za = to_mpz(a);
    const mpz_class zb = to_mpz(b);
    SCOPED_TRACE(trace(za, zb));
    EXPECT_EQ(a + b, to_big_int(za + zb));
    EXPECT_EQ(a - b, to_big_int(za - zb));
    EXPECT_EQ(a * b, to_big_int(za * zb));
    EXPECT_EQ(-a, to_big_int(-za));
    EXPECT_EQ(abs(a), to_big_int(abs(za)));
    // GMP's cmp promises only the sign of its result, so it is compared with 0 to get an ordering
    // like the one a <=> b gives.
    EXPECT_EQ(a <=> b, cmp(za, zb) <=> 0);
    EXPECT_EQ(a == b, za == zb);
    EXPECT_EQ(a.signum(), sgn(za));
  }
}

TEST(ReferenceBigInt, DividesLikeGmpTruncatingAndFloor) {
  ValueGenerator generate(2);
  for (int i = 0; i < 6000; ++i) {
    const BigInt a = generate.big_int(10);
    BigInt b = generate.big_int(i % 2 == 0 ? 2 : 6);
    // GMP cannot divide by zero, so a generated zero becomes 1.
    if (b.is_zero()) b = 1;
    expect_divisions_match(a, b);
    // A quotient of exactly one and a remainder of zero.
    expect_divisions_match(a * b, b);
  }
}

// Operands whose first quotient-limb estimate is two too large or needs the add-back step, in
// 32-bit limbs (least significant first), and operands where the divisor is one limb or longer
// than the dividend.
TEST(ReferenceBigInt, DividesTheCasesThatNeedCorrectingTheQuotientEstimate) {
  using Limbs = std::vector<BigInt::Limb>;
  // In the second case the dividend is 2^95 + 3 and the divisor 2^93 + 1. The top limbs alone
  // suggest a quotient of 4, but 4 times the divisor is 2^95 + 4, one too large, so the answer is
  // 3 with remainder 2^93.
  const struct {
    Limbs dividend;
    Limbs divisor;
  } cases[] = {
      {{0, 0, 0x8000'0000, 0x7FFF'FFFF}, {1, 0, 0x8000'0000}},
      {{3, 0, 0x8000'0000}, {1, 0, 0x2000'0000}},
      {{3, 0, 0x8000}, {1, 0, 0x2000}},
      {{0, 0, 0x8000, 0x7FFF}, {1, 0, 0x8000}},
      {{0, 0xFFFF'FFFE, 0, 0x8000'0000}, {0xFFFF'FFFF, 0x8000'0000}},
      {{0, 0xFFFF'FFFE, 0x8000'0000}, {0xFFFF'FFFF, 0x8000'0000}},
      {{0xFFFF'FFFF, 0xFFFF'FFFF, 0xFFFF'FFFF, 0xFFFF'FFFF}, {0xFFFF'FFFF, 0xFFFF'FFFF}},
      {{0x1234'5678, 0x9ABC'DEF0}, {0x1, 0x1, 0x1}},
      {{0xFFFF'FFFF, 0xFFFF'FFFF}, {0xFFFF'FFFF}},
      {{0, 0, 1}, {0x8000'0001, 1}},
  };
  for (const auto& c : cases) {
    expect_divisions_match(BigInt::from_limbs(false, c.dividend),
                           BigInt::from_limbs(false, c.divisor));
    // With one negative operand the floor quotient drops by one whenever the remainder is not
    // zero. For the dividend shorter than its divisor, truncation gives 0 but floor gives -1.
    expect_divisions_match(BigInt::from_limbs(true, c.dividend),
                           BigInt::from_limbs(false, c.divisor));
    expect_divisions_match(BigInt::from_limbs(false, c.dividend),
                           BigInt::from_limbs(true, c.divisor));
  }
}

TEST(ReferenceBigInt, ShiftsAndReadsBitsLikeGmp) {
  ValueGenerator generate(3);
  for (int i = 0; i < 3000; ++i) {
    const BigInt a = generate.big_int(6);
    const mpz_class za = to_mpz(a);
    // Counts of this size move a value by several whole 32-bit limbs as well as by the odd bits
    // within a limb.
    const auto count = generate.between(0, 230);
    SCOPED_TRACE("a = 0x" + za.get_str(16) + ", count = " + std::to_string(count));
    mpz_class expected;
    mpz_mul_2exp(expected.get_mpz_t(), za.get_mpz_t(), static_cast<mp_bitcnt_t>(count));
    EXPECT_EQ(a << count, to_big_int(expected));
    // GMP's flooring shift is the reference because >> rounds toward minus infinity; the
    // truncating one would differ for negative values that lose set bits.
    mpz_fdiv_q_2exp(expected.get_mpz_t(), za.get_mpz_t(), static_cast<mp_bitcnt_t>(count));
    EXPECT_EQ(a >> count, to_big_int(expected));

    // The bit queries read the magnitude, while GMP tests the bits of a negative number as two's
    // complement. For -5 the magnitude 101 has bit 2 set, but ...11011 has it clear, so the sign
    // is removed first.
    const mpz_class magnitude = abs(za);
    // mpz_sizeinbase gives 1 for zero, whereas a BigInt zero has a bit length of 0.
    EXPECT_EQ(
        a.bit_length(),
        a.is_zero() ? 0 : static_cast<std::int64_t>(mpz_sizeinbase(magnitude.get_mpz_t(), 2)));
    EXPECT_EQ(a.bit(count),
              mpz_tstbit(magnitude.get_mpz_t(), static_cast<mp_bitcnt_t>(count)) == 1);
    // Zero has no set bit to find, and mpz_scan1 then returns the largest bit count rather than a
    // position.
    if (!a.is_zero()) {
      EXPECT_EQ(a.trailing_zero_bits(),
                static_cast<std::int64_t>(mpz_scan1(magnitude.get_mpz_t(), 0)));
    }
  }
  // Shifting a negative value right rounds toward minus infinity.
  EXPECT_EQ(BigInt(-1) >> 1, -1);
  // -5 / 2 is -2.5, which goes down to -3; truncation would give -2.
  EXPECT_EQ(BigInt(-5) >> 1, -3);
  EXPECT_EQ(BigInt(-4) >> 2, -1);
  // -4 / 8 is -0.5 and goes to -1: a negative value shifted right stops at -1 and never reaches 0.
  EXPECT_EQ(BigInt(-4) >> 3, -1);
  EXPECT_EQ(BigInt(5) >> 3, 0);
}

TEST(ReferenceBigInt, ConvertsMachineIntegersAtTheirLimits) {
  constexpr std::int64_t most_negative = std::numeric_limits<std::int64_t>::min();
  // The magnitude 2^63 does not fit in a signed 64-bit integer, so a conversion that simply
  // negated the argument would overflow.
  EXPECT_EQ(BigInt(most_negative), to_big_int(mpz_class("-9223372036854775808")));
  EXPECT_EQ(BigInt(-1), to_big_int(mpz_class(-1)));
  EXPECT_EQ(BigInt(0), BigInt());
  EXPECT_FALSE(BigInt(0).is_negative());
  // The values sit around the limb boundary: 2^32 - 1 fills one limb, 2^32 needs a second above a
  // zero limb, and 2^64 - 1 fills two.
  for (const std::uint64_t value : {std::uint64_t{0}, std::uint64_t{1}, std::uint64_t{1} << 32,
                                    std::uint64_t{0xFFFF'FFFF}, ~std::uint64_t{0}}) {
    EXPECT_EQ(BigInt::from_unsigned(value).to_unsigned(), value);
  }
  // A round trip alone would still pass if both conversions were wrong in matching ways, so the
  // largest value is also compared with GMP's.
  EXPECT_EQ(BigInt::from_unsigned(~std::uint64_t{0}),
            to_big_int(mpz_class("18446744073709551615")));
  // Zero limbs on top are dropped, and a negative zero is zero.
  EXPECT_EQ(BigInt::from_limbs(true, {0, 0}), BigInt());
  EXPECT_EQ(BigInt::from_limbs(false, {7, 0, 0}), 7);
}

TEST(ReferenceBigInt, RaisesToPowersLikeGmp) {
  // Exponents in steps of three alternate between even and odd, so the powers of -1 and -3 take
  // both signs. Exponent 0 expects 1 for each base, 0 included, and 4294967295 is the largest
  // 32-bit limb.
  for (const std::int64_t base : {0LL, 1LL, -1LL, 2LL, -3LL, 5LL, 10LL, 4'294'967'295LL}) {
    for (std::int64_t exponent = 0; exponent <= 70; exponent += 3) {
      mpz_class expected;
      mpz_pow_ui(expected.get_mpz_t(), mpz_class(std::to_string(base)).get_mpz_t(),
                 static_cast<unsigned long>(exponent));
      EXPECT_EQ(pow(BigInt(base), exponent), to_big_int(expected)) << base << "^" << exponent;
    }
  }
}

TEST(ReferenceBigInt, WritesAndReadsDecimalLikeGmp) {
  ValueGenerator generate(4);
  for (int i = 0; i < 2000; ++i) {
    const BigInt a = generate.big_int(12);
    const std::string expected = to_mpz(a).get_str();
    EXPECT_EQ(a.to_decimal(), expected);
    const std::optional<BigInt> read = BigInt::from_decimal(expected);
    // A failed read ends the test here, before the empty optional would be dereferenced.
    ASSERT_TRUE(read.has_value()) << expected;
    EXPECT_EQ(*read, a);
  }
  // Groups of nine digits meet at 10^9, and leading zeros or a '+' change nothing.
  EXPECT_EQ(BigInt::from_decimal("1000000000")->to_decimal(), "1000000000");
  EXPECT_EQ(BigInt::from_decimal("999999999999999999")->to_decimal(), "999999999999999999");
  // The groups below the leading 1 are all zero and still have to be written with their full nine
  // digits.
  EXPECT_EQ(BigInt::from_decimal("-1000000000000000000000000000")->to_decimal(),
            "-1000000000000000000000000000");
  EXPECT_EQ(*BigInt::from_decimal("+0000000000000000000042"), 42);
  // Zero carries no sign, so the minus must be dropped for the result to equal BigInt() member by
  // member.
  EXPECT_EQ(*BigInt::from_decimal("-0"), BigInt());
  // The accepted form is one optional sign and then at least one decimal digit up to the end of
  // the text; spaces, a prefix, a point or an exponent make the whole read fail.
  for (const char* text : {"", "-", "+", "1a", " 1", "1 ", "--1", "0x10", "1.0", "1e3"}) {
    EXPECT_FALSE(BigInt::from_decimal(text).has_value()) << '"' << text << '"';
  }
}

}  // namespace
}  // namespace reference::testing
