// Steps of a driven session outside gtest: a wait that gives up with the whole screen in its
// message, for drivers that run a program far longer, or far slower, than a test does.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

#include "support/terminal_session.hpp"

namespace numdemo::soak {

using numdemo::testing::TerminalSession;

// The program did not show what the session waited for.
class SessionFailure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Waits until the predicate holds; throws SessionFailure naming the step and showing the screen
// when the deadline passes or the program ends first.
inline void await(TerminalSession& session, const std::string& step,
                  const std::function<bool(const TerminalSession&)>& predicate,
                  std::chrono::milliseconds deadline) {
  bool held = false;
  session.wait_until(
      [&](const TerminalSession& s) {
        held = predicate(s);
        return held || (!s.running() && !s.stopped());
      },
      deadline);
  if (held) return;
  const std::string why = session.running() || session.stopped()
                              ? "within " + std::to_string(deadline.count()) + " ms"
                              : "before the program ended";
  throw SessionFailure("no " + step + " " + why + "\n" + session.screen_dump());
}

// Waits for the program's end; throws unless it ended with the given code.
inline void await_exit(TerminalSession& session, int code, std::chrono::milliseconds deadline) {
  const std::optional<int> ended = session.wait_for_exit(deadline);
  if (ended == code) return;
  throw SessionFailure((ended ? "the program ended with " + std::to_string(*ended)
                              : std::string("the program still runs")) +
                       ", expected its end with " + std::to_string(code) + "\n" +
                       session.screen_dump());
}

}  // namespace numdemo::soak
