// Runs the built real6_eval as a script does: its standard input from a file read to the end,
// its answer lines and its exit code collected.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace numdemo::testing {

inline const std::string real6_eval_path = std::string(NUMDEMO_BIN_DIR) + "/real6_eval";

struct ToolRun {
  std::vector<std::string> lines;  // standard output, split into lines
  int exit_code = -1;              // -1 when the tool did not end by exit
};

// Runs the tool with the given standard input, through two temporary files.
inline ToolRun run_real6_eval(std::string_view input) {
  char input_path[] = "/tmp/real6_eval_in_XXXXXX";
  char output_path[] = "/tmp/real6_eval_out_XXXXXX";
  const int input_fd = mkstemp(input_path);
  const int output_fd = mkstemp(output_path);
  EXPECT_GE(input_fd, 0);
  EXPECT_GE(output_fd, 0);
  EXPECT_EQ(write(input_fd, input.data(), input.size()), static_cast<ssize_t>(input.size()));
  close(input_fd);
  close(output_fd);

  const std::string command =
      "'" + real6_eval_path + "' < '" + input_path + "' > '" + output_path + "' 2>/dev/null";
  const int status = std::system(command.c_str());
  ToolRun run;
  if (WIFEXITED(status)) run.exit_code = WEXITSTATUS(status);
  std::ifstream output(output_path);
  for (std::string line; std::getline(output, line);) run.lines.push_back(line);
  unlink(input_path);
  unlink(output_path);
  return run;
}

// Runs the tool on the lines, each ended by a line feed.
inline ToolRun run_real6_eval_lines(const std::vector<std::string>& input_lines) {
  std::string input;
  for (const std::string& line : input_lines) input += line + "\n";
  return run_real6_eval(input);
}

}  // namespace numdemo::testing
