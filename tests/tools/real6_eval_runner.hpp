// Runs the built real6_eval as a script does: its standard input from a file read to the end,
// its answer lines, its standard error and its exit code collected.
#pragma once

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace numdemo::testing {

inline const std::string real6_eval_path = std::string(NUMDEMO_BIN_DIR) + "/real6_eval";

struct ToolRun {
  std::vector<std::string> lines;  // standard output, split into lines
  int exit_code = -1;              // -1 when the tool did not end by exit
  std::string standard_error;
};

inline std::string read_whole_file(const char* path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Runs the tool with the given arguments and standard input, its standard input, output and
// error through temporary files; the arguments go to the tool as they are, through no shell.
inline ToolRun run_real6_eval(std::string_view input,
                              const std::vector<std::string>& arguments = {}) {
  char input_path[] = "/tmp/real6_eval_in_XXXXXX";
  char output_path[] = "/tmp/real6_eval_out_XXXXXX";
  char error_path[] = "/tmp/real6_eval_err_XXXXXX";
  const int input_fd = mkstemp(input_path);
  const int output_fd = mkstemp(output_path);
  const int error_fd = mkstemp(error_path);
  EXPECT_GE(input_fd, 0);
  EXPECT_GE(output_fd, 0);
  EXPECT_GE(error_fd, 0);
  EXPECT_EQ(write(input_fd, input.data(), input.size()), static_cast<ssize_t>(input.size()));
  lseek(input_fd, 0, SEEK_SET);

  std::vector<std::string> words{real6_eval_path};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, input_fd, 0);
  posix_spawn_file_actions_adddup2(&actions, output_fd, 1);
  posix_spawn_file_actions_adddup2(&actions, error_fd, 2);
  pid_t pid = -1;
  const int spawned =
      posix_spawn(&pid, real6_eval_path.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(input_fd);
  close(output_fd);
  close(error_fd);

  ToolRun run;
  EXPECT_EQ(spawned, 0) << real6_eval_path;
  int status = 0;
  if (spawned == 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status)) {
    run.exit_code = WEXITSTATUS(status);
  }
  std::ifstream output(output_path);
  for (std::string line; std::getline(output, line);) run.lines.push_back(line);
  run.standard_error = read_whole_file(error_path);
  unlink(input_path);
  unlink(output_path);
  unlink(error_path);
  return run;
}

// Runs the tool on the lines, each ended by a line feed.
inline ToolRun run_real6_eval_lines(const std::vector<std::string>& input_lines,
                                    const std::vector<std::string>& arguments = {}) {
  std::string input;
  for (const std::string& line : input_lines) input += line + "\n";
  return run_real6_eval(input, arguments);
}

// The words of an answer line, split at blanks.
inline std::vector<std::string> words_of(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

}  // namespace numdemo::testing
