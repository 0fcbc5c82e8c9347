// parse_real: the accepted texts and their values, and the position at which a text fails.
#include <gmpxx.h>
#include <gtest/gtest.h>
#include <regex.h>

#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "numdemo/real6.hpp"
#include "numdemo/real6_text.hpp"
#include "numdemo/run_time_error.hpp"
#include "support/exact_reference.hpp"

namespace numdemo {
namespace {

using testing::exact_value;
using testing::from_hex;
using testing::hex;

mpq_class power_of_ten_exact(long q) {
  mpz_class power;
  mpz_ui_pow_ui(power.get_mpz_t(), 10, static_cast<unsigned long>(q < 0 ? -q : q));
  mpq_class value = q < 0 ? mpq_class(mpz_class(1), power) : mpq_class(power);
  value.canonicalize();
  return value;
}

// The Real6 nearest digits * 10^q.
Real6 nearest(const std::string& digits, long q = 0) {
  return testing::nearest_real6(mpq_class(mpz_class(digits, 10)) * power_of_ten_exact(q)).value();
}

struct Row {
  std::string text;
  Real6 value;
  std::uint16_t position;
};

void expect_rows(const std::vector<Row>& rows) {
  for (const Row& row : rows) {
    const ParsedReal parsed = parse_real(row.text);
    EXPECT_EQ(parsed.position, row.position) << '"' << row.text << '"';
    // Six bytes, not equality: a failure must give the all-zero value, a "-0" a clear sign bit.
    EXPECT_EQ(hex(parsed.value), hex(row.value)) << '"' << row.text << '"';
  }
}

TEST(ParseReal, AcceptedTextsAndTheirValues) {
  const Real6 five = real(5);
  const Real6 half = real(1) / real(2);
  const Real6 zero{};
  expect_rows({
      {"5", five, 0},
      {"  5", five, 0},
      {"+5", five, 0},
      {"5.", five, 0},
      {"5.0", five, 0},
      {".5", half, 0},
      {"+.5", half, 0},
      {"-0.5", half.with_sign_flipped(), 0},
      {".", zero, 0},
      {"-.", zero, 0},
      {"-0", zero, 0},
      {"1e5", real(100'000), 0},
      {"1E+5", real(100'000), 0},
      {"1.e5", real(100'000), 0},
      {"1E$A", nearest("1", 10), 0},
      {"1E-$1", from_hex("7DCDCCCCCC4C"), 0},
      // The hexadecimal exponent is a 32-bit two's complement number, which "-" negates.
      {"1E$FFFFFFFF", from_hex("7DCDCCCCCC4C"), 0},
      {"1e-$FFFFFFFF", real(10), 0},
      {"1e$000000000002", real(100), 0},
      {"1e0000000000002", real(100), 0},
      {"1e38", from_hex("FFB550997616"), 0},
      {"1e-63", zero, 0},  // underflow
      {"-1e-63", zero, 0},
      {std::string(38, '9'), from_hex("FFB650997616"), 0},
      {"." + std::string(73, '0') + "1", zero, 0},  // q = -74
      {"0.1", from_hex("7DCDCCCCCC4C"), 0},
      {"80.0000000001", from_hex("870100000020"), 0},
      // The thirteenth digit is rounded away while the running value is formed.
      {"80.00000000001", real(80), 0},
  });
}

TEST(ParseReal, FailuresGiveZeroAndThePositionWhereReadingStopped) {
  const Real6 zero{};
  expect_rows({
      {"", zero, 1},
      {"   ", zero, 4},
      {"5 ", zero, 2},
      {"+", zero, 2},
      {"-", zero, 2},
      {"- 5", zero, 2},
      {"1,5", zero, 2},
      {"1.5.2", zero, 4},
      {"abc", zero, 1},
      {"1e", zero, 3},
      {"1ex", zero, 3},
      {"1e+", zero, 4},
      {"1E$", zero, 4},
      {"1E$G", zero, 4},
      {"1e5.5", zero, 4},
      {"1e39", zero, 5},  // q above 38
      {"1e63", zero, 5},
      {"1e64", zero, 5},  // exponent above 63
      {"1e-64", zero, 6},
      {"1e$80000000", zero, 12},   // -2^31
      {"1e-$80000000", zero, 13},  // +2^31
      {"1.8e38", zero, 7},         // beyond the largest value
      {"1.71e38", zero, 8},
      // Reading stops right after the digit that takes the running value beyond the range.
      {std::string(39, '9'), zero, 40},
      {std::string(40, '9'), zero, 40},
      {std::string(39, '9') + "x", zero, 40},
      {"." + std::string(74, '0') + "1", zero, 77},  // q = -75
      // An exponent digit that would bring the value to 2^31 is not read.
      {"1e2147483647", zero, 13},
      {"1e2147483648", zero, 12},
      {"1e3000000000", zero, 12},
      // A hexadecimal digit that would need a 33rd bit is not read.
      {"1e$FFFFFFFF0", zero, 12},
      {"1e$100000000", zero, 12},
  });
}

// Positions count in 16 bits; a longer text than a line can hold fails at the last position.
TEST(ParseReal, PositionOfAVeryLongTextSaturates) {
  const std::string zeros(70'000, '0');
  EXPECT_EQ(parse_real(zeros).position, 0);
  EXPECT_EQ(parse_real(zeros + "x").position, 65'535);
  EXPECT_EQ(parse_real("." + zeros).position, 65'535);  // q far below -74
}

// What reading an integer text followed by "e" and q gives when every step is left to the Real6
// operations, which stop with 205 where parse_real has to see the overflow coming.
ParsedReal read_by_operations(const std::string& digits, int q) {
  Real6 acc;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    try {
      acc = acc * real_ten + real(digits[i] - '0');
    } catch (const RunTimeError&) {
      return {Real6{}, static_cast<std::uint16_t>(i + 2)};
    }
  }
  const std::size_t length = digits.size() + (q == 0 ? 0 : 1 + std::to_string(q).size());
  try {
    return {scale_decimal(acc, q), 0};
  } catch (const RunTimeError&) {
    return {Real6{}, static_cast<std::uint16_t>(length + 1)};
  }
}

void expect_as_operations(const std::string& digits, int q, int& overflows, int& accepted) {
  const std::string text = q == 0 ? digits : digits + "e" + std::to_string(q);
  const ParsedReal expected = read_by_operations(digits, q);
  const ParsedReal parsed = parse_real(text);
  EXPECT_EQ(parsed.position, expected.position) << text;
  EXPECT_EQ(hex(parsed.value), hex(expected.value)) << text;
  (expected.position == 0 ? accepted : overflows) += 1;
}

// Near the top of the range, whether a text overflows is decided exactly as the operations decide
// it, both for the running value and for the final scaling.
TEST(ParseReal, OverflowAtTheTopOfTheRangeIsTheOperationsOwn) {
  std::mt19937_64 random(4711);
  const mpz_class largest(exact_value(from_hex("FFFFFFFFFF7F")));
  int overflows = 0;
  int accepted = 0;

  // Thirty-nine digits: the last multiplication by ten meets the running value near the largest
  // value divided by ten.
  for (int i = 0; i < 2000; ++i) {
    const long spread = static_cast<long>(random() % 100'000'000'000ULL) - 50'000'000'000L;
    const mpz_class offset = mpz_class(spread) << (i % 2 == 0 ? 57 : 77);
    expect_as_operations(mpz_class(largest + offset).get_str(), 0, overflows, accepted);
  }

  // The largest running value that can still be multiplied by ten (exponent byte 252, mantissa
  // 0xCCCCCCCCCC), which these 38 digits read to, and the running value a little above it.
  const std::string largest_to_multiply = "17014118346012106109563829051356872704";
  ASSERT_EQ(hex(parse_real(largest_to_multiply).value), "FCCCCCCCCC4C");
  ASSERT_EQ(hex(parse_real("17014118346031448922677663118152171520").value), "FCD0CCCCCC4C");
  for (const char* last : {"0", "9"}) {
    expect_as_operations(largest_to_multiply + last, 0, overflows, accepted);
    expect_as_operations(std::string("17014118346031448922677663118152171520") + last, 0, overflows,
                         accepted);
  }

  // A short running value times a power of ten close to the top.
  for (int q = 27; q <= 38; ++q) {
    const mpz_class base = largest / mpz_class(power_of_ten_exact(q));
    for (int i = 0; i < 100; ++i) {
      const long spread = static_cast<long>(random() % 7) - 3;
      if (base + spread < 1) continue;
      expect_as_operations(mpz_class(base + spread).get_str(), q, overflows, accepted);
    }
  }

  // Both outcomes occur, so the comparison above tested the boundary from both sides.
  EXPECT_GT(overflows, 100);
  EXPECT_GT(accepted, 100);
}

// A text of at most twelve significant digits with -17 <= q <= 0 reads as the Real6 nearest its
// decimal value, however the digits, point and exponent are written.
TEST(ParseReal, ShortTextsGiveTheNearestValue) {
  std::mt19937_64 random(1999);
  for (int i = 0; i < 5000; ++i) {
    const int significant = 1 + static_cast<int>(random() % 12);
    std::string digits(1 + random() % 3, '0');  // leading zeros are not significant
    digits.push_back(static_cast<char>('1' + random() % 9));
    for (int d = 1; d < significant; ++d) digits.push_back(static_cast<char>('0' + random() % 10));

    const int fraction = static_cast<int>(random() % (digits.size() + 1));
    const int q = -static_cast<int>(random() % 18);
    const int exponent = q + fraction;
    const bool negative = (random() & 1) != 0;

    std::string text(random() % 3, ' ');
    if (negative) text += '-';
    const std::size_t point = digits.size() - static_cast<std::size_t>(fraction);
    const bool without_point = fraction == 0 && (random() & 1) != 0;
    text += digits.substr(0, point) + (without_point ? "" : ".") + digits.substr(point);
    switch (random() % 4) {
      case 0:
        if (exponent != 0) continue;  // no exponent written
        break;
      case 1:
        text += "e" + std::to_string(exponent);
        break;
      case 2:
        text += (exponent >= 0 ? "E+" : "E") + std::to_string(exponent);
        break;
      default: {
        char hex_digits[16];
        std::snprintf(hex_digits, sizeof hex_digits, "%X", static_cast<std::uint32_t>(exponent));
        text += std::string("E$") + hex_digits;
      }
    }

    mpq_class exact = mpq_class(mpz_class(digits, 10)) * power_of_ten_exact(q);
    if (negative) exact = -exact;
    const ParsedReal parsed = parse_real(text);
    ASSERT_EQ(parsed.position, 0) << '"' << text << '"';
    EXPECT_EQ(hex(parsed.value), hex(testing::nearest_real6(exact).value())) << '"' << text << '"';
  }
}

// Random texts from the alphabet of the syntax: an accepted text always fits the syntax, a
// failure always gives the zero value and a position within the text or just after it, and a
// text that fits the syntax fails, if at all, only once it has been read to its end (these texts
// are too short for the running value or the exponent to run out of range while reading).
TEST(ParseReal, AcceptsOnlyTheSyntaxAndFailsWithZero) {
  regex_t syntax;
  ASSERT_EQ(
      regcomp(&syntax, R"(^ *[+-]?([0-9]+\.?[0-9]*|\.[0-9]*)([Ee][+-]?([0-9]+|\$[0-9A-Fa-f]+))?$)",
              REG_EXTENDED | REG_NOSUB),
      0);
  constexpr std::string_view alphabet = "  +-..0123456789012345Ee$AfFx,";
  std::mt19937_64 random(31337);
  int matching = 0;
  for (int i = 0; i < 20000; ++i) {
    std::string text;
    const std::size_t length = random() % 10;
    for (std::size_t c = 0; c < length; ++c) text += alphabet[random() % alphabet.size()];

    const ParsedReal parsed = parse_real(text);
    const bool fits = regexec(&syntax, text.c_str(), 0, nullptr, 0) == 0;
    matching += fits ? 1 : 0;
    if (parsed.position == 0) {
      EXPECT_TRUE(fits) << "accepted \"" << text << '"';
      continue;
    }
    EXPECT_EQ(hex(parsed.value), "000000000000") << '"' << text << '"';
    EXPECT_GE(parsed.position, 1) << '"' << text << '"';
    EXPECT_LE(parsed.position, text.size() + 1) << '"' << text << '"';
    if (fits) {
      EXPECT_EQ(parsed.position, text.size() + 1) << '"' << text << '"';
    }
  }
  // The generator must reach the syntax often enough for the first property to mean something.
  EXPECT_GT(matching, 500);
  regfree(&syntax);
}

}  // namespace
}  // namespace numdemo
