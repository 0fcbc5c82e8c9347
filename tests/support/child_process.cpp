/*
 * Carries a program from its name to a running child, and handles the pipes, statuses and time
 * limits on the parent's side. An ExecImage is built before fork; in the child,
 * arrange_descriptors and reset_signals settle what exec inherits, and exec_or_report replaces the
 * process or ends it. The parent reads through make_pipe and drain_pipe without blocking, where a
 * descriptor of -1 means closed.
 */
#include "support/child_process.hpp"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <stdexcept>
#include <string_view>

extern char** environ;

namespace numdemo::testing {

std::string program_path(const std::string& program) {
  if (program.find('/') != std::string::npos) return program;
  return std::string(NUMDEMO_BIN_DIR) + "/" + program;
}

namespace child_process {

void fail(const std::string& what) {
  throw std::runtime_error(what + ": " + std::strerror(errno));
}

void set_flag(int fd, int flag) {
  if (fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | flag) < 0) fail("fcntl");
}

void set_cloexec(int fd) {
  if (fcntl(fd, F_SETFD, FD_CLOEXEC) < 0) fail("fcntl");
}

void close_fd(int& fd) {
  if (fd >= 0) close(fd);
  fd = -1;
}

Pipe make_pipe() {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) < 0) fail("pipe2");
  // Each end has its own status flags, so the write end handed to a program still blocks as usual.
  set_flag(fds[0], O_NONBLOCK);
  return {fds[0], fds[1]};
}

void drain_pipe(int& fd, std::string& into) {
  char buffer[4096];
  while (fd >= 0) {
    const ssize_t got = read(fd, buffer, sizeof buffer);
    if (got > 0) {
      into.append(buffer, static_cast<std::size_t>(got));
    } else if (got == 0) {
      close_fd(fd);
    } else if (errno != EINTR) {
      // An empty pipe arrives here with EAGAIN: fd stays open and a later call goes on reading.
      break;
    }
  }
}

ExecImage::ExecImage(const std::string& program, const std::vector<std::string>& arguments,
                     const std::vector<std::pair<std::string, std::string>>& environment)
    : path(program_path(program)) {
  argument_strings.push_back(path);
  argument_strings.insert(argument_strings.end(), arguments.begin(), arguments.end());

  // Holds one entry per name, so a later assignment replaces an inherited value and the caller's
  // variables win over TERM and LANG.
  std::map<std::string, std::string> variables;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    std::string_view text(*entry);
    auto equals = text.find('=');
    if (equals == std::string_view::npos) continue;
    variables[std::string(text.substr(0, equals))] = std::string(text.substr(equals + 1));
  }
  for (const char* removed : {"LC_ALL", "LC_CTYPE", "COLUMNS", "LINES"}) variables.erase(removed);
  variables["TERM"] = "xterm-256color";
  variables["LANG"] = "C.UTF-8";
  for (const auto& [name, value] : environment) variables[name] = value;
  for (const auto& [name, value] : variables) environment_strings.push_back(name + "=" + value);

  // These pointers lead into the strings themselves, so they are taken only once both string
  // vectors have stopped growing; a reallocation could leave them dangling.
  for (auto& text : argument_strings) argv.push_back(text.data());
  argv.push_back(nullptr);
  for (auto& text : environment_strings) envp.push_back(text.data());
  envp.push_back(nullptr);
}

// The detour through descriptors above the targets keeps a source from being overwritten
// before it has been moved.
void arrange_descriptors(std::initializer_list<int> sources) {
  int moved[8];
  int count = 0;
  for (int fd : sources) moved[count++] = fcntl(fd, F_DUPFD, 16);
  for (int target = 0; target < count; ++target) dup2(moved[target], target);
  // This also closes the copies at 16 and above. dup2 leaves close-on-exec off on the targets, so
  // those survive exec.
  close_range(static_cast<unsigned>(count), ~0U, 0);
}

void reset_signals() {
  for (int signal_number = 1; signal_number < NSIG; ++signal_number) {
    signal(signal_number, SIG_DFL);
  }
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
}

void exec_or_report(const ExecImage& image) {
  execve(image.path.c_str(), image.argv.data(), image.envp.data());
  const char message[] = "terminal_session: exec failed\n";
  ssize_t ignored = write(2, message, sizeof message - 1);
  (void)ignored;
  // Unlike exit, this runs no exit handlers and flushes no stdio buffers that fork copied from the
  // parent.
  _exit(127);
}

int decode_wait_status(int status) {
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  // SIGKILL, number 9, gives 137.
  return 128 + WTERMSIG(status);
}

int poll_timeout(Clock::time_point end) {
  auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
  // The cast cuts 2.7 ms to 2, and adding one gives 3, so poll does not wake early; less than a
  // whole millisecond counts as passed.
  return left <= 0 ? 0 : static_cast<int>(left) + 1;
}

}  // namespace child_process
}  // namespace numdemo::testing
