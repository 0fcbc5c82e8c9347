// Rationals against GMP: lowest terms, exact arithmetic and order, floor(log2), and the
// correctly rounded double against MPFR working in the double format.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>

#include "reference/rational.hpp"
#include "support/exact_reference.hpp"
#include "support/gmp_bridge.hpp"
#include "value_generator.hpp"

namespace reference::testing {
namespace {

Rational generated_rational(ValueGenerator& generate) {
  BigInt denominator = generate.big_int(4);
  if (denominator.is_zero()) denominator = 1;
  return Rational(generate.big_int(5), denominator);
}

TEST(ReferenceRational, KeepsLowestTermsAndComputesExactlyLikeGmp) {
  ValueGenerator generate(31);
  for (int i = 0; i < 3000; ++i) {
    const Rational a = generated_rational(generate);
    const Rational b = generated_rational(generate);
    const mpq_class qa = to_mpq(a);
    const mpq_class qb = to_mpq(b);
    SCOPED_TRACE(qa.get_str() + " , " + qb.get_str());
    // Member by member against GMP's canonical form: lowest terms, positive denominator.
    EXPECT_EQ(a, to_rational(qa));
    EXPECT_EQ(a.numerator(), to_big_int(qa.get_num()));
    EXPECT_EQ(a.denominator(), to_big_int(qa.get_den()));
    EXPECT_EQ(a + b, to_rational(qa + qb));
    EXPECT_EQ(a - b, to_rational(qa - qb));
    EXPECT_EQ(a * b, to_rational(qa * qb));
    if (!b.is_zero()) {
      EXPECT_EQ(a / b, to_rational(qa / qb));
    }
    EXPECT_EQ(a <=> b, cmp(qa, qb) <=> 0);
    if (!a.is_zero()) {
      EXPECT_EQ(a.floor_log2(), numdemo::testing::floor_log2(qa));
    }
  }
  EXPECT_EQ(Rational(BigInt(6), BigInt(-4)), Rational(BigInt(-3), BigInt(2)));
  EXPECT_EQ(Rational(BigInt(0), BigInt(-7)).denominator(), 1);
  EXPECT_EQ(Rational(Dyadic(BigInt(3), -4)), Rational(BigInt(3), BigInt(16)));
  EXPECT_EQ(Rational(Dyadic(BigInt(-3), 4)), Rational(BigInt(-48)));
}

// The double nearest q, ties to even, as MPFR gives it in the double's own format: 53 bits,
// exponents of binary64, subnormals.
double double_by_mpfr(const mpq_class& q) {
  const mpfr_exp_t emin = mpfr_get_emin();
  const mpfr_exp_t emax = mpfr_get_emax();
  mpfr_set_emin(-1073);
  mpfr_set_emax(1024);
  double result;
  {
    Mpfr m(53);
    const int ternary = mpfr_set_q(m.get(), q.get_mpq_t(), MPFR_RNDN);
    mpfr_subnormalize(m.get(), ternary, MPFR_RNDN);
    result = mpfr_get_d(m.get(), MPFR_RNDN);
  }
  mpfr_set_emin(emin);
  mpfr_set_emax(emax);
  return result;
}

void expect_nearest_double(const mpq_class& q) {
  EXPECT_EQ(std::bit_cast<std::uint64_t>(to_rational(q).to_double()),
            std::bit_cast<std::uint64_t>(double_by_mpfr(q)))
      << q.get_str();
}

TEST(ReferenceRationalToDouble, RoundsLikeTheDoubleFormatOverTheWholeRange) {
  ValueGenerator generate(32);
  for (int i = 0; i < 4000; ++i) {
    const mpq_class q = to_mpq(generated_rational(generate));
    expect_nearest_double(scaled(q, generate.between(-1200, 1200)));
  }
}

// Halfway between two neighbouring doubles lies a tie that goes to the even one; a hair off the
// middle decides for the nearer one. Near zero, in the subnormals, across the smallest normal
// and at the top of the range, where the upper neighbour is infinity.
TEST(ReferenceRationalToDouble, RoundsHalfwayCasesToEvenAndTheirNeighboursToTheNearer) {
  ValueGenerator generate(33);
  std::uint64_t bits_list[400];
  for (std::uint64_t& b : bits_list) {
    b = generate.bits64() & ~(std::uint64_t{1} << 63);
    if ((b >> 52) >= 0x7FE) b &= ~(std::uint64_t{1} << 62);
  }
  const std::uint64_t specials[] = {0,
                                    1,
                                    2,
                                    0x000F'FFFF'FFFF'FFFF,
                                    0x0010'0000'0000'0000,
                                    0x3FEF'FFFF'FFFF'FFFF,
                                    0x3FF0'0000'0000'0000,
                                    0x7FEF'FFFF'FFFF'FFFE,
                                    0x7FEF'FFFF'FFFF'FFFF};
  auto check = [](std::uint64_t bits) {
    const std::uint64_t next = bits + 1;  // next up; 0x7FF0... is infinity
    const Dyadic low = Dyadic::from_double(std::bit_cast<double>(bits));
    // Above the largest double the next step would be 2^1024: the same spacing continued.
    const Dyadic high = next == 0x7FF0'0000'0000'0000
                            ? Dyadic(BigInt(1), 1024)
                            : Dyadic::from_double(std::bit_cast<double>(next));
    const Dyadic middle = (low + high).times_power_of_two(-1);
    const Dyadic hair(BigInt(1), middle.floor_log2() - 300);
    const std::uint64_t even = bits % 2 == 0 ? bits : next;
    for (const bool negative : {false, true}) {
      const std::uint64_t sign = negative ? std::uint64_t{1} << 63 : 0;
      const auto nearest = [negative](const Dyadic& d) {
        return std::bit_cast<std::uint64_t>(Rational(negative ? -d : d).to_double());
      };
      SCOPED_TRACE(::testing::PrintToString(bits));
      EXPECT_EQ(nearest(middle), sign | even);
      EXPECT_EQ(nearest(middle - hair), sign | bits);
      EXPECT_EQ(nearest(middle + hair), sign | next);
      EXPECT_EQ(nearest(low), low.is_zero() ? 0 : sign | bits);  // no negative zero
      expect_nearest_double(to_mpq(negative ? -middle : middle));
      expect_nearest_double(to_mpq(negative ? -(middle + hair) : middle + hair));
    }
  };
  for (const std::uint64_t bits : specials) check(bits);
  for (const std::uint64_t bits : bits_list) check(bits);
  // One in every binade, each exponent field with a random fraction.
  for (std::uint64_t field = 0; field < 0x7FF; ++field) {
    check((field << 52) | (generate.bits64() & 0x000F'FFFF'FFFF'FFFF));
  }
  // Far beyond either end.
  EXPECT_EQ(Rational(Dyadic(BigInt(1), 5000)).to_double(), std::numeric_limits<double>::infinity());
  EXPECT_EQ(Rational(Dyadic(BigInt(-1), 1024)).to_double(),
            -std::numeric_limits<double>::infinity());
  EXPECT_EQ(std::bit_cast<std::uint64_t>(Rational(Dyadic(BigInt(1), -5000)).to_double()), 0u);
  EXPECT_EQ(Rational(BigInt(1), BigInt(3)).to_double(), 1.0 / 3.0);
}

}  // namespace
}  // namespace reference::testing
