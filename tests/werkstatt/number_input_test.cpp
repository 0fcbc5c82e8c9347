// zahl.html's reading of an input and the rounding of a typed decimal in Real6 and in double,
// against GMP's exact decimal and MPFR's correctly rounded double; the German refusals and the
// position they name.
#include "werkstatt/number_input.hpp"

#include <gtest/gtest.h>

#include <string>

#include "numdemo/real6_text.hpp"
#include "support/exact_reference.hpp"
#include "tests/werkstatt/reference_values.hpp"
#include "werkstatt/number_anatomy.hpp"
#include "werkstatt/value_texts.hpp"

namespace {

using numdemo::testing::exact_value;
using werkstatt::testing::Mpfr;
using werkstatt::testing::to_mpq;

// The decimal's exact value with GMP: "-1.25e-3" as -125 / 10^5.
mpq_class decimal_value(const std::string& text) {
  const std::size_t e = text.find_first_of("eE");
  std::string digits = text.substr(0, e);
  long exponent = e == std::string::npos ? 0 : std::stol(text.substr(e + 1));
  const bool negative = digits.starts_with('-');
  if (negative) digits.erase(0, 1);
  const std::size_t point = digits.find('.');
  if (point != std::string::npos) {
    exponent -= static_cast<long>(digits.size() - point - 1);
    digits.erase(point, 1);
  }
  mpz_class power = 1;
  for (long i = 0; i < (exponent < 0 ? -exponent : exponent); ++i) power *= 10;
  mpq_class value = exponent < 0 ? mpq_class(mpz_class(digits, 10), power)
                                 : mpq_class(mpz_class(digits, 10) * power);
  value.canonicalize();
  return negative ? mpq_class(-value) : value;
}

TEST(WerkstattInput, RoundingOfTypedDecimalsInBothFormats) {
  for (const std::string text :
       {"0.1", "0.2", "1", "-2.5", "3.14159265358979", "1e10", "1.7e38", "-123456789.987654321",
        "0.000001", "6.02214076e23", "1e-38", "2.9e-39"}) {
    SCOPED_TRACE(text);
    const werkstatt::ReadValue read = werkstatt::read_decimal(text);
    ASSERT_TRUE(read.value) << read.refusal;
    EXPECT_EQ(read.value->word(), numdemo::parse_real(text).value.word());
    const werkstatt::InputRounding rounding = werkstatt::rounding_of_input(text, *read.value);
    const mpq_class exact = decimal_value(text);
    EXPECT_EQ(to_mpq(rounding.exact), exact);
    // Real6: parse_real's result, in units of Real6 at the exact value.
    EXPECT_EQ(to_mpq(rounding.real6_ulps),
              (exact_value(*read.value) - exact) / numdemo::testing::unit_in_last_place(exact));
    // double: MPFR's correctly rounded value, within half a unit of double.
    Mpfr nearest(53);
    mpfr_set_q(nearest.get(), exact.get_mpq_t(), MPFR_RNDN);
    EXPECT_EQ(rounding.nearest_double, mpfr_get_d(nearest.get(), MPFR_RNDN));
    EXPECT_LE(abs(to_mpq(rounding.double_ulps)), mpq_class(1, 2));
  }
}

// Whether parse_real gave the nearest Real6 (GMP's, by the type's rounding), and an input below
// the smallest Real6 read as zero, with its error as it is.
TEST(WerkstattInput, NearestValueAndUnderflow) {
  const struct {
    const char* text;
    bool nearest;
    bool underflow;
  } inputs[] = {
      {"0.1", true, false},
      {"1023.9999999999", false, false},
      {"2.9e-39", true, true},
      {"1e-45", true, true},
      {"0", true, false},
      {"-1e-40", true, true},
      {"1.7e38", true, false},
      {"3.14159265358979", true, false},
      {"123.4567890123", false, false},
      {"3e-39", true, false},
  };
  for (const auto& input : inputs) {
    SCOPED_TRACE(input.text);
    const numdemo::Real6 value = *werkstatt::read_decimal(input.text).value;
    const werkstatt::InputRounding rounding = werkstatt::rounding_of_input(input.text, value);
    const mpq_class exact = decimal_value(input.text);
    const numdemo::Real6 nearest = numdemo::testing::nearest_real6(exact).value();
    EXPECT_EQ(rounding.nearest_real6.word(), nearest.word());
    EXPECT_EQ(rounding.is_nearest, input.nearest);
    EXPECT_EQ(rounding.is_nearest, value.word() == nearest.word());
    EXPECT_EQ(rounding.underflow, input.underflow);
    EXPECT_EQ(to_mpq(rounding.absolute_error), exact_value(value) - exact);
  }
}

TEST(WerkstattInput, RefusalsNameWhereTheProgramStops) {
  const struct {
    std::string text;
    std::string part;
  } refused[] = {
      {"", "Bitte eine Zahl eingeben."},
      {"0,1", "hält bei Zeichen 2 an, „,“"},
      // A character of several bytes is named whole, and counted as one.
      {"2×3", "hält bei Zeichen 2 an, „×“"},
      {"ä1×3", "hält bei Zeichen 1 an, „ä“"},
      {"1.5²", "hält bei Zeichen 4 an, „²“"},
      {"1e", "hinter dem letzten Zeichen"},
      {"1e39", "außerhalb des Bereichs"},
      {std::string(256, '1'), "Höchstens 255 Zeichen"},
  };
  for (const auto& [text, part] : refused) {
    const werkstatt::ReadValue read = werkstatt::read_decimal(text);
    EXPECT_FALSE(read.value) << text;
    EXPECT_NE(read.refusal.find(part), std::string::npos) << read.refusal;
  }
  EXPECT_NE(werkstatt::read_hex("7DCDCCCCCC4").refusal.find("hat 11"), std::string::npos);
  EXPECT_NE(werkstatt::read_hex("7DCDCCCCCC4G").refusal.find("Zeichen 12"), std::string::npos);
  EXPECT_EQ(werkstatt::read_hex("7dcdcccccc4c").value->word(),
            numdemo::parse_real("0.1").value.word());
  EXPECT_EQ(werkstatt::read_operand("#810000000000").value->word(), numdemo::real_one.word());
  EXPECT_EQ(werkstatt::read_operand("1").value->word(), numdemo::real_one.word());
}

// Flipping a bit twice gives the value back, for every bit of values across the range.
TEST(WerkstattInput, FlippingABitAndBackGivesTheValue) {
  for (const char* text : {"0.1", "-1", "0", "1.7e38", "3e-39"}) {
    const numdemo::Real6 x = numdemo::parse_real(text).value;
    for (int bit = 0; bit < 48; ++bit) {
      const numdemo::Real6 flipped = werkstatt::with_bit_flipped(x, bit);
      EXPECT_NE(flipped.word(), x.word());
      EXPECT_EQ(werkstatt::with_bit_flipped(flipped, bit).word(), x.word());
    }
  }
}

}  // namespace
