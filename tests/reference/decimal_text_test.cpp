// Decimal texts against GMP: every digit of a dyadic fraction, typed numbers read exactly (and in
// the syntax parse_real reads), and correct rounding to significant digits.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <optional>
#include <string>

#include "numdemo/real6_text.hpp"
#include "real6/operand_generator.hpp"
#include "reference/decimal_text.hpp"
#include "support/exact_reference.hpp"
#include "support/gmp_bridge.hpp"
#include "value_generator.hpp"

namespace reference::testing {
namespace {

using numdemo::Real6;

// Returns 10^n exactly. For a negative n the power becomes the denominator, so -3 gives 1/1000,
// which is already in lowest terms as GMP's comparisons require.
mpq_class power_of_ten(std::int64_t n) {
  mpz_class p;
  mpz_ui_pow_ui(p.get_mpz_t(), 10, static_cast<unsigned long>(n < 0 ? -n : n));
  return n < 0 ? mpq_class(1, p) : mpq_class(p);
}

// The value of a positional text "[-]digits[.digits]", read with GMP, and whether its form is
// the shortest: no leading zero before other integer digits, no trailing zero after the point.
struct Positional {
  mpq_class value;
  bool shortest;
};
// Joins the digits on both sides of the point into one integer and scales it back by the length of
// the fraction. "-5000.5" gives 50005 / 10 = 10001/2, then the sign. The text must not be empty,
// since its first character is read at once.
Positional read_positional(const std::string& text) {
  const bool negative = text.front() == '-';
  const std::string body = negative ? text.substr(1) : text;
  const std::size_t point = body.find('.');
  const std::string integer = body.substr(0, point);
  // Without a point the position is npos, and npos + 1 wraps to 0, which would copy the whole body
  // as the fraction; hence the separate case.
  const std::string fraction = point == std::string::npos ? "" : body.substr(point + 1);
  // The base is given because GMP otherwise takes a leading zero as octal: "0.125" joins to
  // "0125", which would read as 85 instead of 125.
  mpq_class value(mpz_class(integer + fraction, 10), 1);
  value *= power_of_ten(-static_cast<std::int64_t>(fraction.size()));
  // "0.125" and "80" pass; "00.5", "5." and "0.50" do not.
  const bool shortest =
      (integer.size() == 1 || integer.front() != '0') &&
      (point == std::string::npos || (!fraction.empty() && fraction.back() != '0'));
  // Negating an mpq_class yields a GMP expression object, so it is converted to give both branches
  // of the conditional the same type.
  return {negative ? mpq_class(-value) : value, shortest};
}

// The text is read first by the GMP helper, so an error shared by exact_decimal and parse_decimal
// cannot hide itself. Only then is parse_decimal asked to read the same text back.
void expect_exact_decimal(const Dyadic& d) {
  const std::string text = exact_decimal(d);
  const Positional read = read_positional(text);
  EXPECT_EQ(read.value, to_mpq(d)) << text;
  EXPECT_TRUE(read.shortest) << text;
  // An empty optional never equals a Rational, so a refused text fails here without being
  // dereferenced.
  EXPECT_EQ(parse_decimal(text), Rational(d)) << text;
}

TEST(ReferenceExactDecimal, WritesEveryDigitOfTheValue) {
  // An odd mantissa times 2^-k needs exactly k digits after the point: -1 * 2^-10 has the ten
  // digits 0009765625. A positive exponent gives a whole number with no point.
  const struct {
    Dyadic value;
    const char* text;
  } cases[] = {
      {Dyadic(), "0"},
      {Dyadic(BigInt(1), -3), "0.125"},
      {Dyadic(BigInt(-1), -10), "-0.0009765625"},
      {Dyadic(BigInt(3), 70), "3541774862152233910272"},
      {Dyadic(BigInt(-10001), -1), "-5000.5"},
      // The Real6 nearest 0.1, and the largest and smallest Real6.
      {Dyadic::from_real6(numdemo::testing::from_hex("7DCDCCCCCC4C")),
       "0.1000000000000227373675443232059478759765625"},
      {Dyadic::from_real6(numdemo::testing::from_hex("FFFFFFFFFF7F")),
       "170141183460314489226776631181521715200"},
      {Dyadic::from_real6(numdemo::testing::from_hex("010000000000")),
       "0.00000000000000000000000000000000000000293873587705571876992184134305561419454666389193"
       "021880377187926569604314863681793212890625"},
  };
  for (const auto& c : cases) EXPECT_EQ(exact_decimal(c.value), c.text);
}

TEST(ReferenceExactDecimal, ReadsBackAsTheSameValueForEveryShapeOfReal6AndDouble) {
  numdemo::testing::OperandGenerator real6s(21);
  for (int i = 0; i < 2000; ++i) expect_exact_decimal(Dyadic::from_real6(real6s.real6()));
  ValueGenerator generate(22);
  for (int i = 0; i < 300; ++i) {
    std::uint64_t bits = generate.bits64();
    // An exponent field of all ones means infinity or NaN. Flipping bit 62, the top bit of that
    // field, turns 0x7FF into 0x3FF, so the double becomes finite and keeps its sign and fraction
    // bits.
    if (((bits >> 52) & 0x7FF) == 0x7FF) bits ^= std::uint64_t{1} << 62;
    expect_exact_decimal(Dyadic::from_double(std::bit_cast<double>(bits)));
  }
}

TEST(ReferenceParseDecimal, ReadsTheTextsParseRealReadsExactly) {
  // A '$' makes the exponent hexadecimal, read as a signed 32-bit value: $10 is 16 and $FFFFFFFF
  // is -1. A lone point counts as 0, and spaces are taken in front only.
  const struct {
    const char* text;
    // Fractions in this table are written in lowest terms, because the two-argument constructor
    // does not reduce and GMP's equality expects reduced values.
    mpq_class value;
  } cases[] = {
      {"0.1", mpq_class(1, 10)},
      {"-50", -50},
      {"80", 80},
      {"1e1", 10},
      {"1.5E-3", mpq_class(3, 2000)},
      {".5", mpq_class(1, 2)},
      {"5.", 5},
      {".", 0},
      {"-.", 0},
      {"   +2.5e+2", 250},
      {"0.000", 0},
      {"-0", 0},
      {"1E$10", power_of_ten(16)},
      {"1e$FFFFFFFF", mpq_class(1, 10)},
      {"3e-$2", mpq_class(3, 100)},
      {"123456789012345678901234567890.5", mpq_class("246913578024691357802469135781/2")},
      {"1e10000", power_of_ten(10000)},
      {"1e-10000", power_of_ten(-10000)},
  };
  for (const auto& c : cases) {
    const std::optional<Rational> read = parse_decimal(c.text);
    ASSERT_TRUE(read.has_value()) << c.text;
    EXPECT_EQ(to_mpq(*read), c.value) << c.text;
  }
}

TEST(ReferenceParseDecimal, RefusesWhatParseRealRefusesForItsSyntax) {
  // 2147483648 is one more than a signed 32-bit exponent can hold, and $100000000 needs 33 bits.
  // An exponent with no digits or point before it, as in "e5", is refused although "." alone is
  // read.
  for (const char* text : {"", " ", "-", "+", "e5", "1e", "1e+", "1e$", "1.2.3", "1 ", "1e5 ",
                           "--1", "1x", "1e2147483648", "1e$100000000", "1e$G", "0x10", "1,5"}) {
    EXPECT_FALSE(parse_decimal(text).has_value()) << '"' << text << '"';
    // Position 0 is parse_real's sign of success, so any other value shows that it refuses the
    // text as well.
    EXPECT_NE(numdemo::parse_real(text).position, 0) << '"' << text << '"';
  }
  // Beyond the size it takes, rather than a huge computation.
  EXPECT_FALSE(parse_decimal("1e10001").has_value());
  // Together with 1e10000 and 1e-10000 in the table of readable texts, this puts the limit at an
  // exponent of 10000 in either direction.
  EXPECT_FALSE(parse_decimal("1e-10001").has_value());
  // The number of digits has the same inclusive limit: 10000 are read, 10001 refused.
  EXPECT_FALSE(parse_decimal(std::string(10001, '7')).has_value());
  EXPECT_TRUE(parse_decimal(std::string(10000, '7')).has_value());
}

// Every text that parse_real reads, this reads too, to the value it means.
TEST(ReferenceParseDecimal, ReadsEveryTextParseRealReads) {
  ValueGenerator generate(23);
  // The empty piece produces forms such as "5.", ".5" and "." as well as texts with no digits at
  // all.
  const char* const pieces[] = {"", "0", "7", "12", "000", "99999999999", "3141592653589793238"};
  for (int i = 0; i < 3000; ++i) {
    std::string text(generate.below(3), ' ');
    bool negative = false;
    if (generate.coin()) {
      negative = generate.coin();
      text += negative ? "-" : "+";
    }
    const std::string integer = pieces[generate.below(std::size(pieces))];
    const std::string fraction = pieces[generate.below(std::size(pieces))];
    text += integer;
    const bool point = generate.coin();
    if (point) text += "." + fraction;
    std::int64_t exponent = 0;
    if (generate.coin()) {
      exponent = generate.between(-70, 70);
      text += (generate.coin() ? "e" : "E") + std::to_string(exponent);
    }
    // Nothing is claimed for a text parse_real refuses. That covers bad syntax and also values out
    // of range, since exponents go up to 70 while the largest Real6 is about 1.7E38.
    if (numdemo::parse_real(text).position != 0) continue;
    const std::optional<Rational> read = parse_decimal(text);
    ASSERT_TRUE(read.has_value()) << '"' << text << '"';
    const std::string digits = integer + (point ? fraction : "");
    // mpz_class throws on an empty string, so a text without digits, such as ".", is given the
    // value 0 directly.
    mpq_class expected(digits.empty() ? mpz_class(0) : mpz_class(digits, 10), 1);
    // Each fraction digit lowers the exponent by one: "12.7e3" is 127 * 10^(3-1) = 12700. A
    // fraction that was drawn but not written must not count.
    expected *= power_of_ten(exponent - (point ? static_cast<std::int64_t>(fraction.size()) : 0));
    if (negative) expected = -expected;
    EXPECT_EQ(to_mpq(*read), expected) << '"' << text << '"';
  }
}

// The digits D and exponent d are right when D has `count` digits and |v - D 10^(d-count+1)| is
// at most half a unit of the last digit, a tie giving an even D.
void expect_correctly_rounded(const mpq_class& v, int count) {
  const SignificantDigits rounded = significant_digits(to_rational(v), count);
  SCOPED_TRACE(v.get_str() + " to " + std::to_string(count) + " digits");
  ASSERT_EQ(rounded.digits.size(), static_cast<std::size_t>(count));
  EXPECT_EQ(rounded.negative, v < 0);
  const mpz_class digits(rounded.digits, 10);
  // The weight of the last digit. 9.995 to 3 digits gives digits 100 and exponent 1, so the unit
  // is 10^(1-3+1) = 0.1 and the result stands for 10.0.
  const mpq_class unit = power_of_ten(rounded.exponent - count + 1);
  // Zero has no leading non-zero digit, so it is expected as all zeros with exponent 0 and must
  // leave before the lower bound on the digits below, which it cannot meet.
  if (v == 0) {
    EXPECT_EQ(digits, 0);
    EXPECT_EQ(rounded.exponent, 0);
    return;
  }
  // These bounds force a non-zero leading digit. Without them a result like 010 with its exponent
  // one too high could pass the error check while having lost a digit.
  EXPECT_GE(digits, power_of_ten(count - 1));
  EXPECT_LT(digits, power_of_ten(count));
  const mpq_class error = abs(v) - digits * unit;
  EXPECT_LE(abs(error), unit / 2);
  // 1/8 to 2 digits lies halfway between 0.12 and 0.13. Both are within half a unit, so only this
  // check rules out 13.
  if (abs(error) == unit / 2) {
    EXPECT_EQ(digits % 2, 0) << "a tie goes to the even digit";
  }
}

TEST(ReferenceSignificantDigits, RoundsCorrectlyToAnyNumberOfDigits) {
  ValueGenerator generate(24);
  for (int i = 0; i < 3000; ++i) {
    // Adding 1 to the magnitude keeps the denominator from being zero.
    const mpq_class v = fraction(to_mpz(generate.big_int(4)), to_mpz(abs(generate.big_int(3)) + 1));
    const std::int64_t scale = generate.between(-400, 400);
    expect_correctly_rounded(v * power_of_ten(scale), static_cast<int>(generate.between(1, 60)));
  }
  // Ties, both ways, a carry into the next power of ten, and exact values.
  expect_correctly_rounded(mpq_class(1, 8), 2);
  expect_correctly_rounded(mpq_class(3, 8), 2);
  // 9.995 lies halfway between 9.99 and 10.0. 999 is odd, so it goes up and carries into a new
  // power of ten: digits 100, exponent 1.
  expect_correctly_rounded(mpq_class(1999, 200), 3);
  expect_correctly_rounded(mpq_class(-999999, 1), 3);
  expect_correctly_rounded(mpq_class(5, 1), 1);
  expect_correctly_rounded(mpq_class(0), 4);
  numdemo::testing::OperandGenerator real6s(25);
  for (int i = 0; i < 1000; ++i) {
    expect_correctly_rounded(numdemo::testing::exact_value(real6s.real6()), 40);
  }
}

TEST(ReferenceScientificText, WritesOneDigitThePointTheRestAndASignedExponent) {
  // The count includes the digit before the point, so zero to 3 digits is 0.00 and a count of 1
  // leaves the point out. The exponent has a sign and at least two digits, and grows to three for
  // 10^100.
  const struct {
    mpq_class value;
    int count;
    const char* text;
  } cases[] = {
      {mpq_class(1, 3), 40, "3.333333333333333333333333333333333333333E-01"},
      {mpq_class(-2, 3), 5, "-6.6667E-01"},
      {mpq_class(0), 3, "0.00E+00"},
      {mpq_class(1999, 200), 3, "1.00E+01"},
      {mpq_class(1, 8), 2, "1.2E-01"},
      {power_of_ten(100), 1, "1E+100"},
      {mpq_class(-7, 1), 1, "-7E+00"},
      {mpq_class(12345), 3, "1.23E+04"},
      {mpq_class(1, 1000), 2, "1.0E-03"},
  };
  for (const auto& c : cases) EXPECT_EQ(scientific_text(to_rational(c.value), c.count), c.text);
}

// Seventeen significant digits identify a double: writing and reading back gives it again.
TEST(ReferenceScientificText, SeventeenDigitsReadBackAsTheSameDouble) {
  ValueGenerator generate(26);
  for (int i = 0; i < 2000; ++i) {
    std::uint64_t bits = generate.bits64();
    if (((bits >> 52) & 0x7FF) == 0x7FF) bits ^= std::uint64_t{1} << 62;
    const double d = std::bit_cast<double>(bits);
    const std::string text = scientific_text(Rational(Dyadic::from_double(d)), 17);
    const std::optional<Rational> read = parse_decimal(text);
    // Checked before the dereference below, since an empty optional has no value to convert.
    ASSERT_TRUE(read.has_value()) << text;
    // A zero reads back as +0: a Rational has no sign of zero.
    EXPECT_EQ(std::bit_cast<std::uint64_t>(read->to_double()), d == 0 ? 0 : bits) << text;
  }
}

}  // namespace
}  // namespace reference::testing
