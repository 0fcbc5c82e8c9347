// End-to-end harness: runs a program on a pseudo-terminal and reads its screen back through a
// terminal emulator (libvterm).
//
// The program runs the way a shell starts a job: a small keeper process leads a new session
// whose controlling terminal is the pseudo-terminal, and the program is the foreground process
// group of that session. So /dev/tty is the pseudo-terminal, the kernel delivers SIGWINCH on a
// resize, and SIGTSTP stops the program as it would under a shell. The keeper reports every
// change of the program's state (stopped, continued, ended) through a pipe, which makes every
// wait here a poll with a deadline; nothing sleeps a fixed time.
//
// Everything the program writes to the terminal goes into the emulator, and the emulator's
// answers (the reply to a cursor position query, for example) go back to the program.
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

#include "support/run_time_error_message.hpp"
#include "support/vterm_screen.hpp"

namespace numdemo::testing {

using namespace std::chrono_literals;

inline constexpr std::chrono::milliseconds default_deadline = 5s;

struct SessionOptions {
  int columns = 80;
  int rows = 25;
  bool stdin_from_dev_null = false;  // otherwise standard input is the pseudo-terminal
  bool stdout_to_pipe = true;        // otherwise standard output is the pseudo-terminal
  bool stderr_to_pipe = true;        // otherwise standard error is the pseudo-terminal
  std::vector<std::string> arguments;
  // Set in the program's environment after the defaults TERM=xterm-256color and LANG=C.UTF-8
  // (LC_ALL, LC_CTYPE, COLUMNS and LINES are removed from the inherited environment).
  std::vector<std::pair<std::string, std::string>> environment;
  // The charset the terminal speaks: empty for UTF-8; otherwise a charset of one byte a
  // character ("ISO-8859-1", "KOI8-R"), whose bytes are converted for the emulator, which reads
  // UTF-8 only. A byte that is no printable character there shows as U+FFFD.
  std::string terminal_charset = {};
};

// A program's name in NUMDEMO_BIN_DIR, or a path when the name contains a slash.
std::string program_path(const std::string& program);

class TerminalSession {
 public:
  // Starts the program; throws std::runtime_error when the pseudo-terminal or the processes
  // cannot be set up.
  explicit TerminalSession(const std::string& program, SessionOptions options = {});
  // Kills the program if it still runs, reaps both processes and closes every descriptor.
  ~TerminalSession();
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
  std::string standard_output() const;
  std::string standard_error() const;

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
  bool running() const { return !exit_code_ && !stopped_; }
  bool stopped() const { return stopped_; }

  // gtest forms of the waits, whose failure message carries the whole screen.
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
  void send_signal(int signal);
  pid_t pid() const { return program_pid_; }

  // Resizes emulator and terminal (TIOCSWINSZ); the kernel sends SIGWINCH to the program.
  void resize(int columns, int rows);

  // Writes bytes straight into the emulator, as another program on the same terminal would
  // (a shell's job message, say), without the program seeing them.
  void feed_emulator(std::string_view bytes);

  // The terminal's settings as the program sees them (tcgetattr). They stay readable after the
  // program has ended: the harness keeps the terminal open.
  termios terminal_settings() const;
  // The settings the terminal had before the program started.
  const termios& initial_settings() const { return initial_settings_; }

 private:
  void pump_output();
  // Into the emulator; its answers wait in answers_ for the program.
  void feed(std::string_view bytes);
  void flush_answers();
  void read_status();
  void handle_status(int status);
  void reap_keeper();
  // Polls the terminal and the status pipe for at most the given time.
  void poll_once(std::chrono::milliseconds timeout, bool want_write = false);

  SessionOptions options_;
  EmulatedTerminal emulator_;
  int master_fd_ = -1;
  int slave_fd_ = -1;  // kept open so that the settings outlive the program
  mutable int stdout_fd_ = -1;
  mutable int stderr_fd_ = -1;
  int status_fd_ = -1;
  pid_t keeper_pid_ = -1;
  pid_t program_pid_ = -1;
  std::optional<int> exit_code_;
  bool stopped_ = false;
  termios initial_settings_{};
  std::string answers_;  // the emulator's answers, not yet written to the program
  std::string received_;
  // For a terminal charset other than UTF-8: the UTF-8 of each of its bytes.
  std::vector<std::string> charset_to_utf8_;
  std::string status_bytes_;
  mutable std::string stdout_text_;
  mutable std::string stderr_text_;
};

// Settings compared field by field: flags, control characters and speeds.
bool same_terminal_settings(const termios& a, const termios& b);
// The flags and control characters in hexadecimal, for failure messages.
std::string describe_terminal_settings(const termios& settings);
::testing::AssertionResult settings_equal(const termios& expected, const termios& actual);

// A program run with no controlling terminal at all: its own session without a terminal,
// standard input from an empty pipe, standard output and error into pipes.
struct DetachedResult {
  std::optional<int> exit_code;  // or 128 + signal; nothing when it did not end in time
  std::string standard_output;
  std::string standard_error;
};
DetachedResult run_without_terminal(const std::string& program,
                                    std::vector<std::string> arguments = {},
                                    std::chrono::milliseconds deadline = default_deadline);

}  // namespace numdemo::testing
