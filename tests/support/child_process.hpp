// What both ways of starting a program under test share (on a pseudo-terminal, pty_process.hpp,
// and with no terminal at all, detached_run.hpp): where the program is, its argument and
// environment vectors, the set-up of a forked child before exec, pipes and wait statuses.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace numdemo::testing {

using namespace std::chrono_literals;

// How long a wait for a program lasts unless the caller says otherwise.
inline constexpr std::chrono::milliseconds default_deadline = 5s;

// A program's name in NUMDEMO_BIN_DIR, or a path when the name contains a slash.
std::string program_path(const std::string& program);

namespace child_process {

using Clock = std::chrono::steady_clock;

// Throws std::runtime_error with what and the text of errno.
[[noreturn]] void fail(const std::string& what);

void set_flag(int fd, int flag);  // fcntl F_SETFL
void set_cloexec(int fd);
// Closes fd unless it is already closed (-1) and marks it closed.
void close_fd(int& fd);

// A pipe whose ends are closed on exec; the read end does not block.
struct Pipe {
  int read_end = -1;
  int write_end = -1;
};
Pipe make_pipe();
// Appends what a non-blocking pipe holds to into; closes fd once the writer has closed its end.
void drain_pipe(int& fd, std::string& into);

// The argument and environment vectors, built before fork so that the child only makes system
// calls. The environment is the inherited one without LC_ALL, LC_CTYPE, COLUMNS and LINES, with
// TERM=xterm-256color and LANG=C.UTF-8, and then the given variables.
struct ExecImage {
  ExecImage(const std::string& program, const std::vector<std::string>& arguments,
            const std::vector<std::pair<std::string, std::string>>& environment);

  std::string path;
  std::vector<std::string> argument_strings;
  std::vector<std::string> environment_strings;
  std::vector<char*> argv;
  std::vector<char*> envp;
};

// In a forked child: puts the given descriptors (at most eight) at 0, 1, 2, ... in order and
// closes every other one.
void arrange_descriptors(std::initializer_list<int> sources);
// In a forked child about to exec: default dispositions and an empty mask, since ignored
// signals and the mask survive exec.
void reset_signals();
// In a forked child: execs the image; when that fails, says so on descriptor 2 and ends with 127.
[[noreturn]] void exec_or_report(const ExecImage& image);

// The exit code of a wait status, or 128 + the signal number that ended the process.
int decode_wait_status(int status);
// The milliseconds to end for poll(): 0 once it has passed, otherwise rounded up.
int poll_timeout(Clock::time_point end);

}  // namespace child_process
}  // namespace numdemo::testing
