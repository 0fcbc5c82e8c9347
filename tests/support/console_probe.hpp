// Sessions of console_probe (tests/probe), the small program that drives the Console on the
// terminal platform through one scenario named by its first argument.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "support/terminal_session.hpp"

namespace numdemo::testing {

// The options of a probe session on the standard 80 x 25 terminal: the scenario and its
// arguments, nothing else changed.
inline SessionOptions probe(std::vector<std::string> arguments) {
  SessionOptions options;
  options.arguments = std::move(arguments);
  return options;
}

}  // namespace numdemo::testing
