// A program run with no controlling terminal at all, as a job started from a script or a
// service would run it: its own session without a terminal, standard input from an empty pipe,
// standard output and error into pipes.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "support/child_process.hpp"

namespace numdemo::testing {

struct DetachedResult {
  std::optional<int> exit_code;  // or 128 + signal; nothing when it did not end in time
  std::string standard_output;
  std::string standard_error;
};

// Runs the program (a name in NUMDEMO_BIN_DIR or a path, see program_path) to its end and
// collects what it wrote; kills it when it still runs at the deadline.
DetachedResult run_without_terminal(const std::string& program,
                                    std::vector<std::string> arguments = {},
                                    std::chrono::milliseconds deadline = default_deadline);

}  // namespace numdemo::testing
