// A program started on a pseudo-terminal the way a shell starts a job, and watched.
//
// A small keeper process leads a new session whose controlling terminal is the pseudo-terminal,
// and the program is the foreground process group of that session. So /dev/tty is the
// pseudo-terminal, the kernel delivers SIGWINCH on a resize, and SIGTSTP stops the program as it
// would under a shell. The keeper reports every change of the program's state (stopped,
// continued, ended) through a pipe, which poll() watches together with the terminal; so a caller
// can wait with a deadline and never needs to sleep a fixed time.
//
// This class moves bytes and reports states; what the bytes paint is the business of
// TerminalSession (terminal_session.hpp), which couples it with a terminal emulator.
#pragma once

#include <sys/types.h>
#include <termios.h>

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace numdemo::testing {

// The terminal's size and charset, the program's arguments and environment, and which of its
// standard streams are the terminal: one flat aggregate, so that a test can name any of them in
// a designated initializer. The pty process itself only moves bytes; the charset is for
// TerminalSession, which reads the screen.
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

class PtyProcess {
 public:
  // Starts the program (a name in NUMDEMO_BIN_DIR or a path, see program_path) and waits for
  // the keeper's report of its process id; throws std::runtime_error when the pseudo-terminal
  // or the processes cannot be set up.
  PtyProcess(const std::string& program, const SessionOptions& options);
  // Kills the program if it still runs, reaps the keeper and closes every descriptor.
  ~PtyProcess();
  PtyProcess(const PtyProcess&) = delete;
  PtyProcess& operator=(const PtyProcess&) = delete;

  // Appends to into what the program has written to the terminal and not yet been read;
  // never blocks.
  void read_output(std::string& into);
  // Writes as much of bytes to the terminal's input as it takes now; never blocks. Returns the
  // number of bytes written, 0 when the terminal's input is full.
  std::size_t write_input(std::string_view bytes);
  // Waits at most timeout for output on the terminal, for room in its input when want_room,
  // or for a report of the keeper; takes in the reports that came.
  void wait_for_activity(std::chrono::milliseconds timeout, bool want_room = false);
  // Takes in the keeper's reports that have come, without waiting.
  void read_reports();

  // The state as the reports taken in so far tell it. The exit code is the program's, or 128 +
  // the signal number that ended it.
  std::optional<int> exit_code() const { return exit_code_; }
  bool stopped() const { return stopped_; }
  bool running() const { return !exit_code_ && !stopped_; }
  pid_t pid() const { return program_pid_; }

  // Sends the signal to the program (not to the keeper). After SIGCONT the program counts as
  // running at once.
  void send_signal(int signal);
  // Gives the terminal a new size (TIOCSWINSZ); the kernel sends SIGWINCH to the program.
  void resize(int columns, int rows);

  // The terminal's settings as the program sees them (tcgetattr). They stay readable after the
  // program has ended: the terminal is kept open.
  termios terminal_settings() const;
  // The settings the terminal had before the program started.
  const termios& initial_settings() const { return initial_settings_; }

  // What reached the standard output and standard error pipes so far (empty when not piped).
  std::string standard_output() const;
  std::string standard_error() const;

 private:
  void handle_report(int status);
  void reap_keeper();
  void close_descriptors();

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
  std::string report_bytes_;
  mutable std::string stdout_text_;
  mutable std::string stderr_text_;
};

}  // namespace numdemo::testing
