// The portable wide form (64-bit words only, what 32-bit targets compute with) against the
// compiler's 128-bit integer: the two primitives on the operands Real6 gives them and across
// their whole stated range, and whole products and quotients of Real6, bit for bit, errors
// included.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <type_traits>

#include "numdemo/real6.hpp"
#include "numdemo/real6_hex.hpp"
#include "real6/operand_generator.hpp"

#if !defined(__SIZEOF_INT128__)
#error "the comparison needs the compiler's 128-bit integer as the reference"
#endif

namespace numdemo::testing {
namespace {

using detail::NativeWide;
using detail::PortableWide;

constexpr std::uint64_t all_ones = ~std::uint64_t{0};

void expect_same_product(std::uint64_t a, std::uint64_t b, unsigned shift) {
  ASSERT_EQ(PortableWide::product_shifted_right(a, b, shift),
            NativeWide::product_shifted_right(a, b, shift))
      << std::hex << a << " * " << b << " >> " << std::dec << shift;
}

void expect_same_quotient(std::uint64_t a, unsigned shift, std::uint64_t divisor) {
  ASSERT_EQ(PortableWide::quotient_shifted_left(a, shift, divisor),
            NativeWide::quotient_shifted_left(a, shift, divisor))
      << std::hex << a << " << " << std::dec << shift << " / " << std::hex << divisor;
}

TEST(WideForms, ProductsAtTheCarriesOfEachColumn) {
  struct Case {
    std::uint64_t a, b;
    unsigned shift;
  };
  const Case cases[] = {
      {0, all_ones, 0},
      {1, 1, 0},
      {all_ones, 1, 0},
      {all_ones, all_ones, 63},                  // the largest product, top word
      {0xFFFF'FFFF, 0xFFFF'FFFF, 0},             // the low column alone, full
      {0xFFFF'FFFF'FFFF'FFFF, 0xFFFF'FFFF, 32},  // the middle column carries twice
      {0x1'0000'0000, 0x1'0000'0000, 32},        // exactly 2^64
      {0xFF'FFFF'FFFF, 0xFF'FFFF'FFFF, 32},      // two all-ones mantissas (Real6's product)
      {0x80'0000'0000, 0x80'0000'0000, 32},      // two single ones
      {0xFF'FFFF'FFFF, 100'000'000'000, 36},     // the decimal digits' step, largest M
      {0x80'0000'0001, 100'000'000'000, 39},
  };
  for (const Case& c : cases) expect_same_product(c.a, c.b, c.shift);
}

// Random factors of every width pair, each shift that keeps the result within 64 bits.
TEST(WideForms, ProductsOfEveryWidth) {
  std::mt19937_64 random(19);
  for (int width_a = 1; width_a <= 64; width_a += 3) {
    for (int width_b = 1; width_b <= 64; width_b += 3) {
      for (int i = 0; i < 60; ++i) {
        const std::uint64_t a = (random() >> (64 - width_a)) | (std::uint64_t{1} << (width_a - 1));
        const std::uint64_t b = (random() >> (64 - width_b)) | (std::uint64_t{1} << (width_b - 1));
        const int product_width = width_a + width_b;
        const unsigned least_shift =
            product_width > 64 ? static_cast<unsigned>(product_width - 64) : 0;
        for (unsigned shift = least_shift; shift < 64; shift += 7) expect_same_product(a, b, shift);
      }
    }
  }
}

TEST(WideForms, QuotientsAtTheEdgesOfTheirRange) {
  struct Case {
    std::uint64_t a;
    unsigned shift;
    std::uint64_t divisor;
  };
  const Case cases[] = {
      {0, 1, 1},
      {all_ones, 1, 2},                      // the quotient just fits
      {0xFF'FFFF'FFFF, 41, 0x80'0000'0000},  // the largest Real6 quotient
      {0x80'0000'0000, 41, 0xFF'FFFF'FFFF},  // the smallest
      {0xFF'FFFF'FFFF, 41, 0xFF'FFFF'FFFF},  // equal mantissas
      {0x80'0000'0001, 41, 0x80'0000'0001},
      {0xFFFF'FFFF, 32, 0xFFFF'FFFF},         // a divisor of one 32-bit digit
      {0x8000'0000'0000'0000, 63, all_ones},  // a normalised divisor
      {0x7FFF'FFFF'FFFF'FFFF, 1, 0x8000'0000'0000'0001},
  };
  for (const Case& c : cases) expect_same_quotient(c.a, c.shift, c.divisor);
}

// Random dividends and divisors of every width, the quotient within 64 bits.
TEST(WideForms, QuotientsOfEveryWidth) {
  std::mt19937_64 random(2019);
  for (int width = 1; width <= 64; ++width) {
    for (int i = 0; i < 400; ++i) {
      const std::uint64_t divisor = (random() >> (64 - width)) | (std::uint64_t{1} << (width - 1));
      const auto shift = static_cast<unsigned>(1 + random() % 63);
      // a * 2^shift < divisor * 2^64: a below divisor * 2^(64 - shift), as far as 64 bits hold.
      const unsigned room = 64 - shift;
      const std::uint64_t bound = width + static_cast<int>(room) > 64 ? all_ones : divisor << room;
      expect_same_quotient(random() % bound, shift, divisor);
    }
  }
}

// Dividends one below, at and one above a multiple of the divisor, where a quotient of doubles
// rounds to the wrong side of an integer and only the remainder tells: divisors of every width
// up to the double's 53 bits, with the estimate's limits (53-bit operands, 52-bit quotients) on
// either side.
TEST(WideForms, QuotientsNextToAMultipleOfTheDivisor) {
  std::mt19937_64 random(53);
  int estimated = 0;
  for (int width = 2; width <= 56; ++width) {
    for (int i = 0; i < 200; ++i) {
      const std::uint64_t divisor =
          (random() >> (64 - width)) | (std::uint64_t{1} << (width - 1)) | 1;
      const std::uint64_t multiple = 1 + random() % 16;
      for (const std::int64_t offset : {-1, 0, 1}) {
        const std::uint64_t dividend = multiple * divisor + static_cast<std::uint64_t>(offset);
        if (dividend < 2 || dividend % 2 != 0) continue;
        // dividend = a * 2^shift with a odd.
        const auto shift = static_cast<unsigned>(__builtin_ctzll(dividend));
        const std::uint64_t a = dividend >> shift;
        estimated += detail::quotient_fits_estimate(a, shift, divisor) ? 1 : 0;
        expect_same_quotient(a, shift, divisor);
      }
    }
  }
  // Most cases are the estimate's; the widest take the division by digits.
  EXPECT_GT(estimated, 5000);
}

// A product or quotient of Real6, or the error number it stops with.
struct Outcome {
  std::optional<Real6> value;
  int error = 0;
  bool operator==(const Outcome&) const = default;
};

template <class Operation>
Outcome outcome_of(Operation operation) {
  try {
    return {operation(), 0};
  } catch (const RunTimeError& error) {
    return {std::nullopt, error.error_number()};
  }
}

std::string shown(const Outcome& outcome) {
  return outcome.value ? hex_digits(*outcome.value) : "error " + std::to_string(outcome.error);
}

// Products and quotients of the operand shapes where carries and rounding hide (all ones, a
// single one, short factors, boundary exponents), in both forms: the same six bytes, or the
// same error.
TEST(WideForms, Real6ProductsAndQuotientsAreTheSameBitsInBothForms) {
  OperandGenerator operands(6);
  int errors = 0;
  for (int i = 0; i < 300'000; ++i) {
    const Real6 a = operands.real6();
    const Real6 b = i % 97 == 0 ? Real6{} : operands.real6();
    const Outcome product_portable =
        outcome_of([&] { return detail::multiply<PortableWide>(a, b); });
    const Outcome product_native = outcome_of([&] { return detail::multiply<NativeWide>(a, b); });
    ASSERT_EQ(product_portable, product_native)
        << hex_digits(a) << " * " << hex_digits(b) << ": " << shown(product_portable) << " against "
        << shown(product_native);
    const Outcome quotient_portable =
        outcome_of([&] { return detail::divide<PortableWide>(a, b); });
    const Outcome quotient_native = outcome_of([&] { return detail::divide<NativeWide>(a, b); });
    ASSERT_EQ(quotient_portable, quotient_native)
        << hex_digits(a) << " / " << hex_digits(b) << ": " << shown(quotient_portable)
        << " against " << shown(quotient_native);
    errors += product_native.error != 0 ? 1 : 0;
    errors += quotient_native.error != 0 ? 1 : 0;
  }
  // The operands reach the errors too (overflow 205, division by zero 200).
  EXPECT_GT(errors, 1000);
}

// The operators are the build's own form: the native one where the compiler has the type.
TEST(WideForms, TheOperatorsUseTheNativeFormHere) {
  EXPECT_TRUE((std::is_same_v<detail::Wide, NativeWide>));
}

}  // namespace
}  // namespace numdemo::testing
