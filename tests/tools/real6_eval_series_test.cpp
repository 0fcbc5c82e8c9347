// The series command of real6_eval: the bytes and term counts of the e^x demonstrator's two
// evaluations, checked through the digits its screen shows for them.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "numdemo/real6_text.hpp"
#include "support/exact_reference.hpp"
#include "tools/real6_eval_runner.hpp"

namespace {

using numdemo::testing::run_real6_eval_lines;
using numdemo::testing::ToolRun;

// "R N" with the value R shown as the table shows it (width 14), for comparison with its rows.
std::string as_shown(const std::string& answer) {
  std::istringstream words(answer);
  std::string value;
  std::string count;
  words >> value >> count;
  const numdemo::Text text = numdemo::format_scientific(numdemo::testing::from_hex(value), 14);
  return std::string(text.view()) + " " + count;
}

TEST(Real6EvalSeries, AnswersValueAndTermCount) {
  const ToolRun run = run_real6_eval_lines({
      "series unstable 000000000000", "series stable 000000000000",
      // e^1 as the stable series sums it is exactly real_exp(1).
      "series stable 810000000000", "series unstable 810000000000",
      "series unstable 860000000048",  // 50 and -50: the same count, values far apart
      "series unstable 8600000000C8", "series stable 8600000000c8",
      "series unstable 870000000020",  // 80
  });
  ASSERT_EQ(run.exit_code, 0);
  ASSERT_EQ(run.lines.size(), 8U);
  EXPECT_EQ(run.lines[0], "810000000000 1");
  EXPECT_EQ(run.lines[1], "810000000000 1");
  EXPECT_EQ(run.lines[2], "82A35854F82D 15");
  EXPECT_EQ(as_shown(run.lines[3]), " 2.7182818E+00 10");
  EXPECT_EQ(as_shown(run.lines[4]), " 5.1847055E+21 146");
  EXPECT_EQ(as_shown(run.lines[5]), "-1.5480801E+08 146");
  EXPECT_EQ(as_shown(run.lines[6]), " 1.9287498E-22 14");
  EXPECT_EQ(as_shown(run.lines[7]), " 5.5406224E+34 228");
}

TEST(Real6EvalSeries, AnswersOverflowAndRefusesBadLines) {
  const ToolRun run = run_real6_eval_lines({
      "series unstable 870000000048",  // 100: the terms pass the largest Real6
      "series stable 870000000048",    // 100: the squarings do
      "series",
      "series stable",
      "series fast 810000000000",
      "series stable 8100000000",
      "series stable 810000000000 1",
      "series stable 810000000000",
  });
  EXPECT_EQ(run.exit_code, 1);
  ASSERT_EQ(run.lines.size(), 8U);
  EXPECT_EQ(run.lines[0], "error 205");
  EXPECT_EQ(run.lines[1], "error 205");
  for (std::size_t i = 2; i < 7; ++i) {
    EXPECT_EQ(run.lines[i].rfind("bad input: ", 0), 0U) << run.lines[i];
  }
  EXPECT_EQ(run.lines[7], "82A35854F82D 15");
}

}  // namespace
