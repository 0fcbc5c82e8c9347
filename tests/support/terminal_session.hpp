// End-to-end harness: runs a program on a pseudo-terminal (pty_process.hpp) and reads its
// screen back through a terminal emulator (libvterm, vterm_screen.hpp).
//
// Everything the program writes to the terminal goes into the emulator, and the emulator's
// answers (the reply to a cursor position query, for example) go back to the program. Every
// wait polls the terminal and the program's state with a deadline; nothing sleeps a fixed time.
//
// Type keys only once the program shows that it is reading them (wait for its screen first):
// before it has switched the terminal to raw mode, the line discipline would echo the keys and
// turn control keys into signals.
#pragma once

#include <gtest/gtest.h>
#include <sys/types.h>
#include <termios.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "support/child_process.hpp"
#include "support/pty_process.hpp"
#include "support/run_time_error_message.hpp"
#include "support/terminal_settings.hpp"
#include "support/vterm_screen.hpp"
// Not needed here; kept for the tests that run a program without a terminal and have always
// found run_without_terminal through this header.
#include "support/detached_run.hpp"

namespace numdemo::testing {

class TerminalSession {
 public:
  // Starts the program; throws std::runtime_error when the pseudo-terminal or the processes
  // cannot be set up.
  explicit TerminalSession(const std::string& program, SessionOptions options = {});
  // Kills the program if it still runs, reaps both processes and closes every descriptor.
  ~TerminalSession() = default;
  TerminalSession(const TerminalSession&) = delete;
  TerminalSession& operator=(const TerminalSession&) = delete;

  // Writes the bytes to the terminal as typed keys, pumping the program's output meanwhile so
  // that neither side blocks.
  void type(std::string_view bytes);

  // The emulator's view, as far as it has been pumped. Rows and columns count from 1.
  std::string row(int number) const;            // UTF-8, trailing blanks removed
  std::string cell(int column, int row) const;  // UTF-8 of one cell, " " when empty
  std::pair<int, int> cursor() const;           // column, row
  int columns() const { return emulator_.columns(); }
  int rows() const { return emulator_.rows(); }
  int bells() const { return emulator_.bells(); }
  // Whether the terminal shows its cursor (a program may hide it and must show it again).
  bool cursor_visible() const { return emulator_.cursor_visible(); }
  // Rows that have scrolled off the top of the emulator's screen so far.
  int scrolled_off() const { return emulator_.scrolled_off(); }

  // Every byte the program has written to the terminal so far, as it wrote them.
  const std::string& received() const { return received_; }

  // What reached the standard output and standard error pipes so far (empty when not piped).
  std::string standard_output() const { return process_.standard_output(); }
  std::string standard_error() const { return process_.standard_error(); }

  // All rows numbered, the cursor, and the piped output: for failure messages.
  std::string screen_dump() const;

  // Pumps the program's output into the emulator until predicate holds or the deadline
  // passes; returns whether it held.
  bool wait_until(const std::function<bool(const TerminalSession&)>& predicate,
                  std::chrono::milliseconds deadline = default_deadline);
  bool wait_for_row(int number, std::string_view text,
                    std::chrono::milliseconds deadline = default_deadline);  // whole row equal
  bool wait_for_text(std::string_view text,
                     std::chrono::milliseconds deadline = default_deadline);  // anywhere
  bool wait_for_cursor(int column, int row, std::chrono::milliseconds deadline = default_deadline);

  // The program's exit code, or 128 + the signal number that ended it; nothing when it still
  // runs at the deadline. Everything the program wrote before its end is pumped.
  std::optional<int> wait_for_exit(std::chrono::milliseconds deadline = default_deadline);
  // Waits until the program is stopped by a signal (SIGTSTP, SIGSTOP, ...).
  bool wait_for_stop(std::chrono::milliseconds deadline = default_deadline);
  bool running() const { return process_.running(); }
  bool stopped() const { return process_.stopped(); }

  // gtest forms of the waits, whose failure message carries the whole screen
  // (terminal_session_assertions.cpp).
  ::testing::AssertionResult shows_row(int number, std::string_view text,
                                       std::chrono::milliseconds deadline = default_deadline);
  ::testing::AssertionResult shows_text(std::string_view text,
                                        std::chrono::milliseconds deadline = default_deadline);
  ::testing::AssertionResult shows_cursor(int column, int row,
                                          std::chrono::milliseconds deadline = default_deadline);
  ::testing::AssertionResult exits_with(int code,
                                        std::chrono::milliseconds deadline = default_deadline);

  // Sends the signal to the program (not to the keeper). After SIGCONT the program counts as
  // running at once.
  void send_signal(int signal) { process_.send_signal(signal); }
  pid_t pid() const { return process_.pid(); }

  // Resizes emulator and terminal (TIOCSWINSZ); the kernel sends SIGWINCH to the program.
  void resize(int columns, int rows);

  // Writes bytes straight into the emulator, as another program on the same terminal would
  // (a shell's job message, say), without the program seeing them.
  void feed_emulator(std::string_view bytes);

  // The terminal's settings as the program sees them (tcgetattr). They stay readable after the
  // program has ended: the harness keeps the terminal open.
  termios terminal_settings() const { return process_.terminal_settings(); }
  // The settings the terminal had before the program started.
  const termios& initial_settings() const { return process_.initial_settings(); }

 private:
  // What the program has written, into the emulator; then the emulator's answers to it.
  void pump_output();
  // Into the emulator; its answers wait in answers_ for the program.
  void feed(std::string_view bytes);
  void flush_answers();
  // Waits at most timeout for the program's output or state, or for room to type when
  // want_room or when answers wait.
  void poll_once(std::chrono::milliseconds timeout, bool want_room = false);

  // Emulator and charset table are made before the process starts, so that an unknown charset
  // throws before anything runs.
  EmulatedTerminal emulator_;
  // For a terminal charset other than UTF-8: the UTF-8 of each of its bytes.
  std::vector<std::string> charset_to_utf8_;
  PtyProcess process_;
  std::string answers_;  // the emulator's answers, not yet written to the program
  std::string received_;
  std::string output_;  // read from the terminal in this pump, reused for the next one
};

}  // namespace numdemo::testing
