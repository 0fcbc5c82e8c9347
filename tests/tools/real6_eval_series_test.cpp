// The series command of real6_eval: the bytes and term counts of the e^x demonstrator's two
// evaluations, checked through the digits its screen shows for them.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "numdemo/real6_text.hpp"
#include "support/exact_reference.hpp"

namespace {

struct ToolRun {
  std::vector<std::string> lines;
  int exit_code = -1;
};

ToolRun run_series_lines(const std::vector<std::string>& input_lines) {
  char input_path[] = "/tmp/real6_eval_series_in_XXXXXX";
  char output_path[] = "/tmp/real6_eval_series_out_XXXXXX";
  const int input_fd = mkstemp(input_path);
  const int output_fd = mkstemp(output_path);
  EXPECT_GE(input_fd, 0);
  EXPECT_GE(output_fd, 0);
  std::string input;
  for (const std::string& line : input_lines) input += line + "\n";
  EXPECT_EQ(write(input_fd, input.data(), input.size()), static_cast<ssize_t>(input.size()));
  close(input_fd);
  close(output_fd);
  const std::string command = "'" + std::string(NUMDEMO_BIN_DIR) + "/real6_eval' < '" + input_path +
                              "' > '" + output_path + "' 2>/dev/null";
  const int status = std::system(command.c_str());
  ToolRun run;
  if (WIFEXITED(status)) run.exit_code = WEXITSTATUS(status);
  std::ifstream output(output_path);
  for (std::string line; std::getline(output, line);) run.lines.push_back(line);
  unlink(input_path);
  unlink(output_path);
  return run;
}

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
  const ToolRun run = run_series_lines({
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
  const ToolRun run = run_series_lines({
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
