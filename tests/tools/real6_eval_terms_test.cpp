// The terms command of real6_eval: the steps of the e^x demonstrator's two evaluations, line by
// line, held to the series command's answer, to the loop's own recurrences in Real6 and to the
// reasons each loop stops.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "numdemo/real6.hpp"
#include "numdemo/real6_text.hpp"
#include "support/exact_reference.hpp"
#include "tools/real6_eval_runner.hpp"

namespace {

using numdemo::real;
using numdemo::Real6;
using numdemo::testing::from_hex;
using numdemo::testing::hex;
using numdemo::testing::run_real6_eval_lines;
using numdemo::testing::ToolRun;
using numdemo::testing::words_of;

// One answer of terms taken apart: m, the (k, term, sum) lines, the squarings and the last line.
struct Terms {
  int halvings = -1;
  std::vector<std::vector<std::string>> steps;
  std::vector<std::vector<std::string>> squarings;
  std::string last;
};

// The answers of several terms lines in a row; each starts with its "m" line.
std::vector<Terms> split_answers(const std::vector<std::string>& lines) {
  std::vector<Terms> answers;
  for (const std::string& line : lines) {
    const std::vector<std::string> words = words_of(line);
    if (!words.empty() && words[0] == "m") {
      answers.push_back({});
      answers.back().halvings = std::stoi(words.at(1));
    } else if (answers.empty() || !answers.back().last.empty()) {
      ADD_FAILURE() << "a line outside an answer: " << line;
    } else if (!words.empty() && words[0] == "sq") {
      answers.back().squarings.push_back(words);
    } else if (words.size() == 3) {
      answers.back().steps.push_back(words);
    } else {
      answers.back().last = line;
    }
  }
  return answers;
}

const Real6 threshold = Real6::from_bytes({0x6D, 0xAF, 0x05, 0xBD, 0x37, 0x06});

TEST(Real6EvalTerms, StepsAreTheLoopsOwnAndEndInTheSeriesAnswer) {
  const std::vector<std::string> arguments = {
      "=0",   "=1",  "=-1", "=0.5",  "=2",      "=-2.5", "=-10",         "=-20",
      "=-50", "=50", "=80", "=1e-9", "=-49.99", "=79.5", "7D4CCCCCCCCD",
  };
  std::vector<std::string> lines;
  for (const char* variant : {"stable", "unstable"}) {
    for (const std::string& x : arguments) {
      lines.push_back(std::string("terms ") + variant + " " + x);
      lines.push_back(std::string("series ") + variant + " " + x);
    }
  }
  const ToolRun run = run_real6_eval_lines(lines);
  ASSERT_EQ(run.exit_code, 0) << run.standard_error;

  std::size_t at = 0;
  for (const char* variant : {"stable", "unstable"}) {
    const bool stable = std::string(variant) == "stable";
    for (const std::string& argument : arguments) {
      SCOPED_TRACE(std::string(variant) + " " + argument);
      // terms: "m M", the steps, the squarings, the series line; then series's own answer.
      std::vector<std::string> answer;
      ASSERT_LT(at, run.lines.size());
      ASSERT_TRUE(run.lines[at].starts_with("m ")) << run.lines[at];
      while (true) {
        answer.push_back(run.lines.at(at++));
        const std::vector<std::string> words = words_of(answer.back());
        if (words.size() == 2 && words[0] != "m" && words[0] != "sq") break;
      }
      const std::string series = run.lines.at(at++);
      const Terms terms = split_answers(answer).at(0);
      EXPECT_EQ(terms.last, series);

      const Real6 x = argument.starts_with('=') ? numdemo::parse_real(argument.substr(1)).value
                                                : from_hex(argument);
      // The halvings: y = x / 2^m with |y| <= 1, and m the fewest that get there.
      Real6 y = x;
      int halvings = 0;
      while (numdemo::real_abs(y) > numdemo::real_one) {
        y = y / real(2);
        ++halvings;
      }
      EXPECT_EQ(terms.halvings, stable ? halvings : 0);
      if (!stable) y = x;

      // Each line is the next pass: k counts from 1, term = (term * y) / k, sum = sum + term.
      ASSERT_FALSE(terms.steps.empty());
      Real6 term = numdemo::real_one;
      Real6 sum = numdemo::real_one;
      for (std::size_t i = 0; i < terms.steps.size(); ++i) {
        const auto& step = terms.steps[i];
        ASSERT_EQ(step[0], std::to_string(i + 1));
        const Real6 previous_sum = sum;
        term = (term * y) / real(static_cast<std::int32_t>(i + 1));
        sum = sum + term;
        ASSERT_EQ(step[1], hex(term)) << "k = " << i + 1;
        ASSERT_EQ(step[2], hex(sum)) << "k = " << i + 1;
        // Each loop stops at its own condition and not before.
        const bool last = i + 1 == terms.steps.size();
        if (stable) {
          EXPECT_EQ(sum == previous_sum, last) << "k = " << i + 1;
        } else {
          EXPECT_EQ(numdemo::real_abs(term) <= threshold, last) << "k = " << i + 1;
        }
      }
      // The series line's count is the number of passes.
      EXPECT_EQ(words_of(series).at(1), std::to_string(terms.steps.size()));

      // One squaring per halving, each of the value before; the last is the series value.
      ASSERT_EQ(terms.squarings.size(), static_cast<std::size_t>(stable ? halvings : 0));
      Real6 value = sum;
      for (std::size_t i = 0; i < terms.squarings.size(); ++i) {
        value = numdemo::real_sqr(value);
        EXPECT_EQ(terms.squarings[i][1], std::to_string(i + 1));
        EXPECT_EQ(terms.squarings[i][2], hex(value));
      }
      EXPECT_EQ(words_of(series).at(0), hex(value));
    }
  }
  EXPECT_EQ(at, run.lines.size());
}

TEST(Real6EvalTerms, StepsBeforeARunTimeErrorThenTheError) {
  // x = 100: the unstable terms pass the largest Real6 at k = 54; the stable sum of y = 0.78125
  // is fine and the seventh squaring overflows.
  const ToolRun run = run_real6_eval_lines({"terms unstable =100", "terms stable =100"});
  EXPECT_EQ(run.exit_code, 0);
  const std::vector<Terms> answers = split_answers(run.lines);
  ASSERT_EQ(answers.size(), 2U);
  EXPECT_EQ(answers[0].halvings, 0);
  EXPECT_EQ(answers[0].steps.size(), 53U);
  EXPECT_EQ(answers[0].last, "error 205");
  EXPECT_EQ(answers[1].halvings, 7);
  EXPECT_EQ(answers[1].squarings.size(), 6U);
  EXPECT_EQ(answers[1].last, "error 205");
}

TEST(Real6EvalTerms, DecimalFormAndRefusedLines) {
  const ToolRun decimal = run_real6_eval_lines({"terms unstable =1"}, {"--decimal"});
  ASSERT_EQ(decimal.lines.size(), 12U);
  EXPECT_EQ(decimal.lines[0], "m 0");
  EXPECT_EQ(decimal.lines[1], "1  1.0000000E+00  2.0000000E+00");
  EXPECT_EQ(decimal.lines[11], " 2.7182818E+00 10");

  const ToolRun run = run_real6_eval_lines({
      "terms",
      "terms stable",
      "terms fast =1",
      "terms stable =1x",
      "terms stable 8100000000",
      "terms stable =1 =2",
      "terms unstable =0",
  });
  EXPECT_EQ(run.exit_code, 1);
  ASSERT_EQ(run.lines.size(), 9U);
  EXPECT_EQ(run.lines[0], "bad input: terms takes 2 arguments");
  EXPECT_EQ(run.lines[1], "bad input: terms takes 2 arguments");
  EXPECT_EQ(run.lines[2], "bad input: unknown variant: fast");
  EXPECT_EQ(run.lines[3], "bad input: not a decimal number: =1x (parse_real stops at position 2)");
  EXPECT_EQ(run.lines[4], "bad input: not 12 hex digits: 8100000000");
  EXPECT_EQ(run.lines[5], "bad input: terms takes 2 arguments");
  // A good line after the bad ones: e^0 is 1 after one pass whose term is 0.
  EXPECT_EQ(run.lines[6], "m 0");
  EXPECT_EQ(run.lines[7], "1 000000000000 810000000000");
  EXPECT_EQ(run.lines[8], "810000000000 1");
}

}  // namespace
