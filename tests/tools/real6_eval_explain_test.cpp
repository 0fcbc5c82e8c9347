// The explain command of real6_eval: each of its five words held to GMP's exact values of the
// Real6 and to the order of all Real6, over values at the ends of the range, with boundary
// exponents and with mantissas of all ones or a single one.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "numdemo/real6.hpp"
#include "support/exact_reference.hpp"
#include "tools/real6_eval_runner.hpp"

namespace {

using numdemo::Real6;
using numdemo::testing::exact_value;
using numdemo::testing::from_hex;
using numdemo::testing::hex;
using numdemo::testing::make_real6;
using numdemo::testing::ordinal;
using numdemo::testing::power_of_two;
using numdemo::testing::run_real6_eval_lines;
using numdemo::testing::ToolRun;
using numdemo::testing::words_of;

// A decimal in positional notation ("-0.125", "170141183460314489226776631181521715200") as the
// exact rational it writes; "" for anything else, so that a bad text fails the comparison.
mpq_class positional_value(const std::string& text) {
  const bool negative = text.starts_with('-');
  std::string digits = negative ? text.substr(1) : text;
  const std::size_t point = digits.find('.');
  std::size_t decimals = 0;
  if (point != std::string::npos) {
    decimals = digits.size() - point - 1;
    digits.erase(point, 1);
  }
  EXPECT_FALSE(digits.empty()) << text;
  EXPECT_EQ(digits.find_first_not_of("0123456789"), std::string::npos) << text;
  mpz_class numerator(digits, 10);
  mpz_class denominator = 1;
  for (std::size_t i = 0; i < decimals; ++i) denominator *= 10;
  mpq_class value(numerator, denominator);
  value.canonicalize();
  return negative ? mpq_class(-value) : value;
}

std::vector<Real6> values_to_explain() {
  constexpr std::uint64_t hidden = std::uint64_t{1} << 39;
  constexpr std::uint64_t all_ones = (std::uint64_t{1} << 40) - 1;
  std::vector<Real6> values;
  for (bool negative : {false, true}) {
    for (unsigned exponent : {1U, 2U, 40U, 128U, 129U, 130U, 168U, 254U, 255U}) {
      for (std::uint64_t mantissa :
           {hidden, hidden + 1, all_ones, all_ones - 1, hidden | 0x5555555555}) {
        values.push_back(make_real6(negative, exponent, mantissa));
      }
    }
  }
  return values;
}

TEST(Real6EvalExplain, EveryWordAgainstTheExactValueAndTheOrderOfAllReal6) {
  const std::vector<Real6> values = values_to_explain();
  std::vector<std::string> lines;
  for (Real6 x : values) lines.push_back("explain " + hex(x));
  const ToolRun run = run_real6_eval_lines(lines);
  ASSERT_EQ(run.exit_code, 0);
  ASSERT_EQ(run.lines.size(), values.size());
  for (std::size_t i = 0; i < values.size(); ++i) {
    const Real6 x = values[i];
    SCOPED_TRACE(hex(x) + ": " + run.lines[i]);
    const std::vector<std::string> words = words_of(run.lines[i]);
    ASSERT_EQ(words.size(), 5U);
    EXPECT_EQ(words[0], hex(x));
    EXPECT_EQ(positional_value(words[1]), exact_value(x));
    // The neighbours are the next Real6 in order, one step away whatever the binade; from the
    // smallest magnitude 2^-128 the step towards zero is zero itself (the type has nothing
    // between), and beyond the largest magnitude there is none.
    const std::int64_t position = ordinal(x);
    const bool largest = x.exponent() == 255 && x.fraction() == Real6::fraction_mask;
    const bool smallest = x.exponent() == 1 && x.fraction() == 0;
    const std::string above = words[3];
    const std::string below = words[2];
    if (largest && !x.sign()) {
      EXPECT_EQ(above, "-");
    } else if (smallest && x.sign()) {
      EXPECT_EQ(above, "000000000000");
    } else {
      EXPECT_GT(exact_value(from_hex(above)), exact_value(x));
      EXPECT_EQ(ordinal(from_hex(above)) - position, 1) << above;
    }
    if (largest && x.sign()) {
      EXPECT_EQ(below, "-");
    } else if (smallest && !x.sign()) {
      EXPECT_EQ(below, "000000000000");
    } else {
      EXPECT_LT(exact_value(from_hex(below)), exact_value(x));
      EXPECT_EQ(position - ordinal(from_hex(below)), 1) << below;
    }
    // One unit in the last place: the weight of the lowest of the 40 mantissa bits.
    EXPECT_EQ(positional_value(words[4]), power_of_two(static_cast<long>(x.exponent()) - 168));
  }
}

TEST(Real6EvalExplain, ZeroAndItsNeighboursAndTheDecimalOperand) {
  const ToolRun run = run_real6_eval_lines({
      "explain 000000000000",
      "explain 00FFFFFFFFFF",  // exponent byte 0: zero, whatever the other bytes hold
      "explain =0.1",
      "explain =-1",
  });
  ASSERT_EQ(run.exit_code, 0);
  ASSERT_EQ(run.lines.size(), 4U);
  const std::string smallest =
      "0.00000000000000000000000000000000000000293873587705571876992184134305561419454666389193021"
      "880377187926569604314863681793212890625";
  EXPECT_EQ(run.lines[0], "000000000000 0 010000000080 010000000000 " + smallest);
  EXPECT_EQ(run.lines[1], "00FFFFFFFFFF 0 010000000080 010000000000 " + smallest);
  EXPECT_EQ(positional_value(smallest), power_of_two(-128));
  EXPECT_EQ(run.lines[2],
            "7DCDCCCCCC4C 0.1000000000000227373675443232059478759765625 7DCCCCCCCC4C 7DCECCCCCC4C "
            "0.0000000000001136868377216160297393798828125");
  // Below -1 the next value is one unit of the binade above; above it, one of the binade below.
  EXPECT_EQ(run.lines[3],
            "810000000080 -1 810100000080 80FFFFFFFFFF 0.000000000001818989403545856475830078125");
}

TEST(Real6EvalExplain, HexEvenWithDecimalAndRefusedLines) {
  const ToolRun decimal = run_real6_eval_lines({"explain =2"}, {"--decimal"});
  ASSERT_EQ(decimal.lines.size(), 1U);
  EXPECT_EQ(words_of(decimal.lines[0]).at(0), "820000000000");

  const ToolRun run = run_real6_eval_lines(
      {"explain", "explain =1 =2", "explain 81000000000", "explain =1e39", "explain =1"});
  EXPECT_EQ(run.exit_code, 1);
  ASSERT_EQ(run.lines.size(), 5U);
  EXPECT_EQ(run.lines[0], "bad input: explain takes 1 argument");
  EXPECT_EQ(run.lines[1], "bad input: explain takes 1 argument");
  EXPECT_EQ(run.lines[2], "bad input: not 12 hex digits: 81000000000");
  EXPECT_EQ(run.lines[3],
            "bad input: not a decimal number: =1e39 (parse_real stops at position 5)");
  EXPECT_EQ(words_of(run.lines[4]).at(1), "1");
}

}  // namespace
