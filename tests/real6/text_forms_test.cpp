// The decimal digits of a Real6, their rounding, and the scientific and fixed text forms.
#include <gmpxx.h>
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>

#include "numdemo/real6.hpp"
#include "numdemo/real6_text.hpp"
#include "numdemo/run_time_error.hpp"
#include "support/exact_reference.hpp"

namespace numdemo {
namespace {

using testing::exact_value;
using testing::from_hex;
using testing::hex;

// The exact value of a decimal text: [-]digits[.digits][e[-]digits].
mpq_class decimal_value(std::string_view text) {
  bool negative = false;
  if (!text.empty() && text.front() == '-') {
    negative = true;
    text.remove_prefix(1);
  }
  mpz_class digits = 0;
  long scale = 0;
  bool after_point = false;
  std::size_t i = 0;
  for (; i < text.size() && text[i] != 'e' && text[i] != 'E'; ++i) {
    if (text[i] == '.') {
      after_point = true;
      continue;
    }
    digits = digits * 10 + (text[i] - '0');
    if (after_point) --scale;
  }
  if (i < text.size()) scale += std::stol(std::string(text.substr(i + 1)));
  mpz_class power;
  mpz_ui_pow_ui(power.get_mpz_t(), 10, static_cast<unsigned long>(scale < 0 ? -scale : scale));
  mpq_class value = scale < 0 ? mpq_class(digits, power) : mpq_class(digits * power);
  value.canonicalize();
  return negative ? mpq_class(-value) : value;
}

// The Real6 nearest a decimal text.
Real6 nearest(std::string_view text) {
  return testing::nearest_real6(decimal_value(text)).value();
}

const Real6 pi = from_hex("8221A2DA0F49");
const Real6 largest = from_hex("FFFFFFFFFF7F");
const Real6 smallest = from_hex("010000000000");
// The largest value of the lowest binade, where the decimal exponent estimate gives -39.
const Real6 top_of_lowest_binade = from_hex("01FFFFFFFF7F");

std::string digit_string(const DecimalDigits& d) {
  std::string s;
  for (std::uint8_t digit : d.digits) s.push_back(static_cast<char>('0' + digit));
  return s;
}

DecimalDigits digits_from(std::string_view text, int exponent) {
  DecimalDigits d;
  for (std::size_t i = 0; i < d.digits.size(); ++i) {
    d.digits[i] = static_cast<std::uint8_t>(text[i] - '0');
  }
  d.exponent = exponent;
  return d;
}

TEST(ScaleDecimal, PowersOfTenUpTo17AreExact) {
  mpq_class power = 1;
  for (int q = 0; q <= 17; ++q) {
    const Real6 scaled = scale_decimal(real_one, q);
    EXPECT_EQ(exact_value(scaled), power) << "10^" << q << " gave " << hex(scaled);
    EXPECT_EQ(hex(scale_decimal(scaled, -q)), hex(real_one)) << "10^" << q << " / 10^" << q;
    power *= 10;
  }
}

TEST(ScaleDecimal, StoredPowersAreTheNearestToTheirPowerOfTen) {
  mpq_class power = 1;
  for (const Real6 stored : powers_of_ten) {
    EXPECT_EQ(hex(stored), hex(testing::nearest_real6(power).value())) << power.get_str();
    power *= 10'000;
  }
}

TEST(ScaleDecimal, ExponentBeyondThirtyEightOverflows) {
  for (const int q : {39, -39, 40, INT_MAX, INT_MIN}) {
    try {
      scale_decimal(real_one, q);
      ADD_FAILURE() << "q = " << q << " did not stop";
    } catch (const RunTimeError& error) {
      EXPECT_EQ(error.error_number(), error_overflow) << "q = " << q;
    }
  }
  EXPECT_EQ(hex(scale_decimal(real_one, 38)), "FFB550997616");
}

TEST(DecimalDigits, ZeroHasTwelveZerosAndExponentZero) {
  const DecimalDigits d = decimal_digits(Real6{});
  EXPECT_EQ(digit_string(d), "000000000000");
  EXPECT_EQ(d.exponent, 0);
}

TEST(DecimalDigits, DigitsAreCutNotRounded) {
  struct Case {
    const char* name;
    Real6 value;
    const char* digits;
    int exponent;
  };
  const Case cases[] = {
      {"pi", pi, "314159265358", 0},
      {"-pi", pi.with_sign_flipped(), "314159265358", 0},
      // 2^40 - 1 = 1099511627775: the thirteenth digit 5 is dropped.
      {"2^40 - 1", from_hex("A8FFFFFFFF7F"), "109951162777", 12},
      {"0.5", real(1) / real(2), "500000000000", -1},
      {"1E17", scale_decimal(real_one, 17), "100000000000", 17},
      {"1 / 3", real(1) / real(3), "333333333333", -1},
      {"largest", largest, "170141183460", 38},
      // The estimate -39 would ask for 10^39; the digits come from a * 10^38 * 10.
      {"smallest", smallest, "293873587705", -39},
      {"top of the lowest binade", top_of_lowest_binade, "587747175410", -39},
  };
  for (const Case& c : cases) {
    const DecimalDigits d = decimal_digits(c.value);
    EXPECT_EQ(digit_string(d), c.digits) << c.name;
    EXPECT_EQ(d.exponent, c.exponent) << c.name;
  }
}

// Over every exponent byte the digits describe the value: D0 is not 0 and D0.D1...D11 * 10^E
// lies within a few parts in 10^11 of |x| (w carries the rounding of the power of ten).
TEST(DecimalDigits, DescribeTheValueAcrossTheWholeRange) {
  std::mt19937_64 random(20240611);
  const mpq_class tolerance(1, 10'000'000'000);  // 1E-10 relative
  for (unsigned exponent = 1; exponent <= 255; ++exponent) {
    for (int i = 0; i < 40; ++i) {
      const std::uint64_t fraction = i == 0   ? 0
                                     : i == 1 ? Real6::fraction_mask
                                              : random() & Real6::fraction_mask;
      const Real6 x = Real6::pack(i % 3 == 2, exponent, Real6::hidden_bit | fraction);
      const DecimalDigits d = decimal_digits(x);
      ASSERT_NE(d.digits[0], 0) << hex(x);
      const mpq_class shown =
          decimal_value(digit_string(d) + "e" + std::to_string(d.exponent - 11));
      const mpq_class exact = abs(exact_value(x));
      EXPECT_LE(abs(shown - exact) / exact, tolerance)
          << hex(x) << " gave " << digit_string(d) << " E" << d.exponent;
    }
  }
}

TEST(KeepDigits, RoundsHalfUpAndCarriesThroughNines) {
  struct Case {
    const char* digits;
    int exponent;
    int k;
    const char* kept;
    int kept_exponent;
  };
  const Case cases[] = {
      {"123444999999", 3, 5, "123440000000", 3},  // D5 = 4: cut
      {"123445000000", 3, 5, "123450000000", 3},  // D5 = 5: up
      {"123999500000", 3, 6, "124000000000", 3},  // the carry runs through nines
      {"999999999999", 3, 5, "100000000000", 4},  // out of D0: one decade up
      {"999999999995", -2, 11, "100000000000", -1},
      {"333333333335", -1, 11, "333333333340", -1},
      {"500000000000", -1, 0, "100000000000", 0},  // k = 0: the carry's 1 stays
      {"499999999999", -1, 0, "000000000000", -1},
      {"999999999999", 5, -1, "000000000000", 5},  // no digit kept: cleared, no rounding
      {"987654321098", 2, 12, "987654321098", 2},  // all twelve kept
  };
  for (const Case& c : cases) {
    DecimalDigits d = digits_from(c.digits, c.exponent);
    keep_digits(d, c.k);
    EXPECT_EQ(digit_string(d), c.kept) << c.digits << " k = " << c.k;
    EXPECT_EQ(d.exponent, c.kept_exponent) << c.digits << " k = " << c.k;
  }
}

struct FormCase {
  const char* name;
  Real6 value;
  std::int16_t width_or_decimals;
  std::string_view expected;
};

TEST(FormatScientific, Examples) {
  const FormCase cases[] = {
      {"pi", pi, 14, " 3.1415927E+00"},
      {"pi", pi, 9, " 3.14E+00"},
      {"e", real_exp(real_one), 14, " 2.7182818E+00"},
      {"zero", Real6{}, 14, " 0.0000000E+00"},
      {"zero", Real6{}, 9, " 0.00E+00"},
      {"-50", real(-50), 14, "-5.0000000E+01"},
      {"-12.5", real(-25) / real(2), 9, "-1.25E+01"},
      {"nearest 1E-10", nearest("1e-10"), 9, " 1.00E-10"},
      {"nearest 9.999", nearest("9.999"), 9, " 1.00E+01"},  // the carry raises E
      {"e^80", real_exp(real(80)), 14, " 5.5406224E+34"},
      {"e^-50", real_exp(real(-50)), 14, " 1.9287498E-22"},
      {"largest", largest, 14, " 1.7014118E+38"},
      {"smallest", smallest, 14, " 2.9387359E-39"},
      {"-smallest", smallest.with_sign_flipped(), 9, "-2.94E-39"},
      // Never fewer than two digits nor more than eleven, whatever the width.
      {"1.5", real(3) / real(2), 5, " 1.5E+00"},
      {"1.5", real(3) / real(2), INT16_MIN, " 1.5E+00"},
      {"nearest 0.1", nearest("0.1"), 20, " 1.0000000000E-01"},
      {"nearest 0.1", nearest("0.1"), INT16_MAX, " 1.0000000000E-01"},
      // The exponent byte alone makes a zero; its sign bit does not make it negative.
      {"zero with the sign bit: the bit decides", from_hex("000000000080"), 9, "-0.00E+00"},
  };
  for (const FormCase& c : cases) {
    EXPECT_EQ(format_scientific(c.value, c.width_or_decimals).view(), c.expected)
        << c.name << ", width " << c.width_or_decimals;
  }
}

TEST(FormatFixed, Examples) {
  const std::string nearest_1e30 = "1" + std::string(30, '0') + ".000000000";
  const std::string largest_text =
      "17014118346" + std::string(28, '0') + "." + std::string(11, '0');
  const FormCase cases[] = {
      {"pi", pi, 9, "3.141592654"},
      {"e", real_exp(real_one), 9, "2.718281828"},
      {"zero", Real6{}, 9, "0.000000000"},
      {"-50", real(-50), 9, "-50.000000000"},
      {"nearest -1E-12", nearest("-1e-12"), 9, "-0.000000000"},
      {"nearest 6E-10", nearest("6e-10"), 9, "0.000000001"},
      {"nearest 4E-10", nearest("4e-10"), 9, "0.000000000"},
      {"nearest 9.9999999999", nearest("9.9999999999"), 9, "10.000000000"},
      {"nearest 0.0999999999999", nearest("0.0999999999999"), 9, "0.100000000"},
      // At most eleven significant digits, the eleventh rounded.
      {"nearest 123.4567890123", nearest("123.4567890123"), 9, "123.456789010"},
      {"987654321098", nearest("987654321098"), 9, "987654321100.000000000"},
      {"nearest 1E30", nearest("1e30"), 9, nearest_1e30},
      {"largest", largest, 11, largest_text},
      {"smallest", smallest, 11, "0.00000000000"},
      // No point with 0 decimals; a negative count is taken as 0.
      {"0.5", real(1) / real(2), 0, "1"},
      {"2.5", real(5) / real(2), 0, "3"},
      {"-2.5", real(-5) / real(2), 0, "-3"},
      {"nearest 0.4", nearest("0.4"), 0, "0"},
      {"2.5", real(5) / real(2), -3, "3"},
      {"1 / 3", real(1) / real(3), 11, "0.33333333333"},
      {"1 / 3", real(1) / real(3), 15, "0.33333333333"},
      {"zero with the sign bit: the bit decides", from_hex("000000000080"), 2, "-0.00"},
  };
  for (const FormCase& c : cases) {
    EXPECT_EQ(format_fixed(c.value, c.width_or_decimals).view(), c.expected)
        << c.name << ", " << c.width_or_decimals << " decimals";
  }
}

// Read back as decimals, the texts of generated values lie within half a unit of their last place
// (and the error of the digits) of the exact value, so sign, exponent and layout agree.
TEST(TextForms, ReadBackCloseToTheValue) {
  std::mt19937_64 random(77);
  for (int i = 0; i < 3000; ++i) {
    const unsigned exponent = 1 + static_cast<unsigned>(random() % 255);
    const Real6 x = Real6::pack((random() & 1) != 0, exponent,
                                Real6::hidden_bit | (random() & Real6::fraction_mask));
    const mpq_class exact = exact_value(x);

    for (const std::int16_t width : {std::int16_t{9}, std::int16_t{14}, std::int16_t{17}}) {
      const Text text = format_scientific(x, width);
      ASSERT_EQ(text.size(), static_cast<std::size_t>(width)) << hex(x);
      ASSERT_EQ(text[0], x.sign() ? '-' : ' ') << hex(x);
      const std::string_view body = text.view().substr(1);
      const mpq_class shown = decimal_value(body);
      // Half a unit of the last digit shown is at most this part of the shown value, whose
      // leading digit is at least 1.
      const mpq_class half_unit = decimal_value("5e-" + std::to_string(width - 6));
      EXPECT_LE(abs(shown - abs(exact)),
                shown * half_unit + abs(exact) * mpq_class(1, 10'000'000'000))
          << hex(x) << " as " << text.view();
    }

    if (exponent >= 100 && exponent <= 170) {  // about 1E-9 to 1E12: the decimals show it
      const Text text = format_fixed(x, 9);
      const mpq_class shown = decimal_value(text.view());
      const mpq_class allowed = mpq_class(1, 2'000'000'000) + abs(exact) / 10'000'000'000;
      EXPECT_LE(abs(shown - exact), allowed) << hex(x) << " as " << text.view();
    }
  }
}

}  // namespace
}  // namespace numdemo
