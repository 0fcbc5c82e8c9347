#include "support/terminal_session.hpp"

#include <fcntl.h>
#include <iconv.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iomanip>
#include <map>
#include <sstream>
#include <stdexcept>

extern char** environ;

namespace numdemo::testing {

namespace {

using Clock = std::chrono::steady_clock;

[[noreturn]] void fail(const std::string& what) {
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

// Appends what a non-blocking pipe holds to into; closes fd once the writer has closed its end.
void drain_pipe(int& fd, std::string& into) {
  char buffer[4096];
  while (fd >= 0) {
    const ssize_t got = read(fd, buffer, sizeof buffer);
    if (got > 0) {
      into.append(buffer, static_cast<std::size_t>(got));
    } else if (got == 0) {
      close_fd(fd);
    } else if (errno != EINTR) {
      break;
    }
  }
}

struct Pipe {
  int read_end = -1;
  int write_end = -1;
};

Pipe make_pipe() {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) < 0) fail("pipe2");
  set_flag(fds[0], O_NONBLOCK);
  return {fds[0], fds[1]};
}

// The UTF-8 of each byte of a charset of one byte a character. ASCII stays itself, so that the
// control sequences pass; a byte beyond it that is no printable character of the charset (a
// C1 control, a byte it leaves undefined, a lead byte) becomes U+FFFD.
std::vector<std::string> utf8_of_each_byte(const std::string& charset) {
  const iconv_t conversion = iconv_open("UTF-8", charset.c_str());
  if (conversion == reinterpret_cast<iconv_t>(-1)) {
    throw std::runtime_error("iconv does not know the charset " + charset);
  }
  std::vector<std::string> table(256);
  for (int byte = 0; byte < 256; ++byte) {
    std::string& utf8 = table[static_cast<std::size_t>(byte)];
    if (byte < 0x80) {
      utf8 = std::string(1, static_cast<char>(byte));
      continue;
    }
    char in_byte = static_cast<char>(byte);
    char out[8];
    char* in = &in_byte;
    char* next = out;
    std::size_t in_left = 1;
    std::size_t out_left = sizeof out;
    iconv(conversion, nullptr, nullptr, nullptr, nullptr);
    const bool converted =
        iconv(conversion, &in, &in_left, &next, &out_left) != static_cast<std::size_t>(-1);
    utf8.assign(out, static_cast<std::size_t>(next - out));
    // U+0080 to U+009F, the C1 controls, are C2 80 to C2 9F in UTF-8.
    const bool c1 =
        utf8.size() == 2 && utf8[0] == '\xC2' && static_cast<unsigned char>(utf8[1]) < 0xA0;
    if (!converted || utf8.empty() || c1) utf8 = "\xEF\xBF\xBD";
  }
  iconv_close(conversion);
  return table;
}

// The argument and environment vectors, built before fork so that the child only makes system
// calls.
struct ExecImage {
  std::string path;
  std::vector<std::string> argument_strings;
  std::vector<std::string> environment_strings;
  std::vector<char*> argv;
  std::vector<char*> envp;

  ExecImage(const std::string& program, const std::vector<std::string>& arguments,
            const std::vector<std::pair<std::string, std::string>>& environment)
      : path(program_path(program)) {
    argument_strings.push_back(path);
    argument_strings.insert(argument_strings.end(), arguments.begin(), arguments.end());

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

    for (auto& text : argument_strings) argv.push_back(text.data());
    argv.push_back(nullptr);
    for (auto& text : environment_strings) envp.push_back(text.data());
    envp.push_back(nullptr);
  }
};

// In a forked child: puts the given descriptors at 0, 1, 2, ... in order and closes every
// other one. The detour through descriptors above the targets keeps a source from being
// overwritten before it has been moved.
void arrange_descriptors(std::initializer_list<int> sources) {
  int moved[8];
  int count = 0;
  for (int fd : sources) moved[count++] = fcntl(fd, F_DUPFD, 16);
  for (int target = 0; target < count; ++target) dup2(moved[target], target);
  close_range(static_cast<unsigned>(count), ~0U, 0);
}

// In a forked child about to exec: default dispositions and an empty mask, since ignored
// signals and the mask survive exec.
void reset_signals() {
  for (int signal_number = 1; signal_number < NSIG; ++signal_number) {
    signal(signal_number, SIG_DFL);
  }
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
}

[[noreturn]] void exec_or_report(const ExecImage& image) {
  execve(image.path.c_str(), image.argv.data(), image.envp.data());
  const char message[] = "terminal_session: exec failed\n";
  ssize_t ignored = write(2, message, sizeof message - 1);
  (void)ignored;
  _exit(127);
}

int decode_wait_status(int status) {
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  return 128 + WTERMSIG(status);
}

int poll_timeout(Clock::time_point end) {
  auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
  return left <= 0 ? 0 : static_cast<int>(left) + 1;
}

}  // namespace

std::string program_path(const std::string& program) {
  if (program.find('/') != std::string::npos) return program;
  return std::string(NUMDEMO_BIN_DIR) + "/" + program;
}

TerminalSession::TerminalSession(const std::string& program, SessionOptions options)
    : options_(std::move(options)), emulator_(options_.columns, options_.rows) {
  ExecImage image(program, options_.arguments, options_.environment);
  if (!options_.terminal_charset.empty()) {
    charset_to_utf8_ = utf8_of_each_byte(options_.terminal_charset);
  }

  winsize size{};
  size.ws_col = static_cast<unsigned short>(columns());
  size.ws_row = static_cast<unsigned short>(rows());
  if (openpty(&master_fd_, &slave_fd_, nullptr, nullptr, &size) < 0) fail("openpty");
  set_cloexec(master_fd_);
  set_cloexec(slave_fd_);
  set_flag(master_fd_, O_NONBLOCK);
  if (tcgetattr(slave_fd_, &initial_settings_) < 0) fail("tcgetattr");

  Pipe out = options_.stdout_to_pipe ? make_pipe() : Pipe{};
  Pipe err = options_.stderr_to_pipe ? make_pipe() : Pipe{};
  Pipe status = make_pipe();
  pid_t test_pid = getpid();

  keeper_pid_ = fork();
  if (keeper_pid_ < 0) fail("fork");
  if (keeper_pid_ == 0) {
    // The keeper: leads the session, starts the program as its foreground job and reports the
    // program's state changes as raw wait statuses. It dies with the test process.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != test_pid) _exit(1);
    int stdin_source = options_.stdin_from_dev_null ? open("/dev/null", O_RDONLY) : slave_fd_;
    arrange_descriptors({stdin_source, out.write_end >= 0 ? out.write_end : slave_fd_,
                         err.write_end >= 0 ? err.write_end : slave_fd_, status.write_end,
                         slave_fd_});
    const int status_fd = 3;
    const int terminal_fd = 4;
    setsid();
    ioctl(terminal_fd, TIOCSCTTY, 0);
    signal(SIGTTOU, SIG_IGN);

    pid_t program_pid = fork();
    if (program_pid == 0) {
      // A job of its own in the foreground, as a shell would start it.
      setpgid(0, 0);
      tcsetpgrp(terminal_fd, getpid());
      reset_signals();
      close(status_fd);
      close(terminal_fd);
      exec_or_report(image);
    }
    if (program_pid < 0) _exit(1);
    setpgid(program_pid, program_pid);
    tcsetpgrp(terminal_fd, program_pid);
    for (int fd = 0; fd < 3; ++fd) close(fd);
    if (write(status_fd, &program_pid, sizeof program_pid) != sizeof program_pid) _exit(1);
    for (;;) {
      int wait_status = 0;
      pid_t waited = waitpid(program_pid, &wait_status, WUNTRACED | WCONTINUED);
      if (waited < 0) {
        if (errno == EINTR) continue;
        _exit(1);
      }
      if (write(status_fd, &wait_status, sizeof wait_status) != sizeof wait_status) _exit(1);
      if (WIFEXITED(wait_status) || WIFSIGNALED(wait_status)) _exit(0);
    }
  }

  close_fd(out.write_end);
  close_fd(err.write_end);
  close_fd(status.write_end);
  stdout_fd_ = out.read_end;
  stderr_fd_ = err.read_end;
  status_fd_ = status.read_end;

  // The first report is the program's process id.
  auto end = Clock::now() + std::chrono::seconds(10);
  while (program_pid_ < 0) {
    if (status_fd_ < 0 || Clock::now() >= end) {
      kill(keeper_pid_, SIGKILL);
      reap_keeper();
      close_fd(master_fd_);
      close_fd(slave_fd_);
      close_fd(stdout_fd_);
      close_fd(stderr_fd_);
      close_fd(status_fd_);
      throw std::runtime_error("terminal_session: could not start " + image.path);
    }
    pollfd wanted{status_fd_, POLLIN, 0};
    poll(&wanted, 1, poll_timeout(end));
    read_status();
  }
}

TerminalSession::~TerminalSession() {
  read_status();
  if (!exit_code_ && program_pid_ > 0) {
    kill(program_pid_, SIGKILL);
    auto end = Clock::now() + std::chrono::seconds(10);
    while (!exit_code_ && status_fd_ >= 0 && Clock::now() < end) {
      pollfd wanted{status_fd_, POLLIN, 0};
      poll(&wanted, 1, poll_timeout(end));
      read_status();
    }
  }
  if (keeper_pid_ > 0 && !exit_code_) kill(keeper_pid_, SIGKILL);
  reap_keeper();
  close_fd(master_fd_);
  close_fd(slave_fd_);
  close_fd(stdout_fd_);
  close_fd(stderr_fd_);
  close_fd(status_fd_);
}

void TerminalSession::reap_keeper() {
  if (keeper_pid_ <= 0) return;
  while (waitpid(keeper_pid_, nullptr, 0) < 0 && errno == EINTR) {
  }
  keeper_pid_ = -1;
}

void TerminalSession::read_status() {
  if (status_fd_ < 0) return;
  char buffer[64];
  for (;;) {
    ssize_t got = read(status_fd_, buffer, sizeof buffer);
    if (got > 0) {
      status_bytes_.append(buffer, static_cast<std::size_t>(got));
      continue;
    }
    if (got < 0 && errno == EINTR) continue;
    if (got == 0) close_fd(status_fd_);  // the keeper has gone
    break;
  }
  while (status_bytes_.size() >= sizeof(int)) {
    int value;
    std::memcpy(&value, status_bytes_.data(), sizeof value);
    status_bytes_.erase(0, sizeof value);
    if (program_pid_ < 0) {
      program_pid_ = value;
    } else {
      handle_status(value);
    }
  }
  if (status_fd_ < 0 && !exit_code_ && program_pid_ > 0) {
    // The keeper died without a final report: the program has lost its session.
    exit_code_ = 128 + SIGKILL;
  }
}

void TerminalSession::handle_status(int status) {
  if (WIFSTOPPED(status)) {
    stopped_ = true;
  } else if (WIFCONTINUED(status)) {
    stopped_ = false;
  } else {
    stopped_ = false;
    exit_code_ = decode_wait_status(status);
  }
}

void TerminalSession::pump_output() {
  char buffer[4096];
  for (;;) {
    ssize_t got = read(master_fd_, buffer, sizeof buffer);
    if (got > 0) {
      const std::string_view bytes(buffer, static_cast<std::size_t>(got));
      received_ += bytes;
      if (charset_to_utf8_.empty()) {
        feed(bytes);
      } else {
        std::string utf8;
        for (char c : bytes) utf8 += charset_to_utf8_[static_cast<unsigned char>(c)];
        feed(utf8);
      }
      continue;
    }
    if (got < 0 && errno == EINTR) continue;
    break;  // EAGAIN: nothing more for now
  }
  flush_answers();
}

void TerminalSession::feed(std::string_view bytes) {
  emulator_.feed(bytes);
  answers_ += emulator_.take_answers();
}

void TerminalSession::flush_answers() {
  while (!answers_.empty()) {
    ssize_t sent = write(master_fd_, answers_.data(), answers_.size());
    if (sent > 0) {
      answers_.erase(0, static_cast<std::size_t>(sent));
      continue;
    }
    if (sent < 0 && errno == EINTR) continue;
    break;  // the terminal's input is full; sent on a later pump
  }
}

void TerminalSession::poll_once(std::chrono::milliseconds timeout, bool want_write) {
  pollfd wanted[2] = {{master_fd_, POLLIN, 0}, {status_fd_, POLLIN, 0}};
  if (want_write || !answers_.empty()) wanted[0].events |= POLLOUT;
  int count = status_fd_ >= 0 ? 2 : 1;
  int result = poll(wanted, static_cast<nfds_t>(count), static_cast<int>(timeout.count()));
  if (result > 0 && count == 2 && wanted[1].revents != 0) read_status();
}

bool TerminalSession::wait_until(const std::function<bool(const TerminalSession&)>& predicate,
                                 std::chrono::milliseconds deadline) {
  auto end = Clock::now() + deadline;
  for (;;) {
    read_status();
    pump_output();
    if (predicate(*this)) return true;
    int left = poll_timeout(end);
    if (left == 0) return false;
    poll_once(std::chrono::milliseconds(left));
  }
}

bool TerminalSession::wait_for_row(int number, std::string_view text,
                                   std::chrono::milliseconds deadline) {
  return wait_until([&](const TerminalSession& s) { return s.row(number) == text; }, deadline);
}

bool TerminalSession::wait_for_text(std::string_view text, std::chrono::milliseconds deadline) {
  return wait_until(
      [&](const TerminalSession& s) {
        for (int number = 1; number <= s.rows(); ++number) {
          if (s.row(number).find(text) != std::string::npos) return true;
        }
        return false;
      },
      deadline);
}

bool TerminalSession::wait_for_cursor(int column, int row, std::chrono::milliseconds deadline) {
  return wait_until([&](const TerminalSession& s) { return s.cursor() == std::pair(column, row); },
                    deadline);
}

std::optional<int> TerminalSession::wait_for_exit(std::chrono::milliseconds deadline) {
  wait_until([](const TerminalSession& s) { return s.exit_code_.has_value(); }, deadline);
  if (exit_code_) {
    // A read flushes what the program wrote before its end into the terminal's buffer.
    pump_output();
    reap_keeper();
  }
  return exit_code_;
}

bool TerminalSession::wait_for_stop(std::chrono::milliseconds deadline) {
  return wait_until([](const TerminalSession& s) { return s.stopped_; }, deadline);
}

void TerminalSession::type(std::string_view bytes) {
  auto end = Clock::now() + std::chrono::seconds(10);
  while (!bytes.empty()) {
    ssize_t sent = write(master_fd_, bytes.data(), bytes.size());
    if (sent > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(sent));
      continue;
    }
    if (sent < 0 && errno == EINTR) continue;
    if (sent < 0 && errno != EAGAIN) fail("terminal_session: typing");
    if (Clock::now() >= end)
      throw std::runtime_error("terminal_session: the program reads no keys");
    poll_once(std::chrono::milliseconds(poll_timeout(end)), true);
    pump_output();
  }
}

void TerminalSession::send_signal(int signal_number) {
  if (program_pid_ > 0 && !exit_code_) kill(program_pid_, signal_number);
  // The kernel resumes a stopped program as SIGCONT is sent; the keeper's report of it may come
  // late or, when the program stops again first, not at all, and a wait for the next stop must
  // not take the last one for it.
  if (signal_number == SIGCONT) stopped_ = false;
}

void TerminalSession::resize(int columns, int rows) {
  emulator_.resize(columns, rows);
  winsize size{};
  size.ws_col = static_cast<unsigned short>(columns);
  size.ws_row = static_cast<unsigned short>(rows);
  if (ioctl(master_fd_, TIOCSWINSZ, &size) < 0) fail("TIOCSWINSZ");
}

void TerminalSession::feed_emulator(std::string_view bytes) {
  pump_output();
  feed(bytes);
}

termios TerminalSession::terminal_settings() const {
  termios settings{};
  if (tcgetattr(slave_fd_, &settings) < 0) fail("tcgetattr");
  return settings;
}

std::string TerminalSession::cell(int column, int row) const {
  return emulator_.cell_text(column, row);
}

std::string TerminalSession::row(int number) const {
  std::string text;
  for (int column = 1; column <= columns(); ++column) text += cell(column, number);
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

std::pair<int, int> TerminalSession::cursor() const {
  return emulator_.cursor();
}

std::string TerminalSession::standard_output() const {
  drain_pipe(stdout_fd_, stdout_text_);
  return stdout_text_;
}

std::string TerminalSession::standard_error() const {
  drain_pipe(stderr_fd_, stderr_text_);
  return stderr_text_;
}

std::string TerminalSession::screen_dump() const {
  std::ostringstream out;
  auto [column, row_number] = cursor();
  out << "screen " << columns() << " x " << rows() << ", cursor at column " << column << ", row "
      << row_number << (cursor_visible() ? "" : " (hidden)") << ", bells " << bells()
      << ", program ";
  if (exit_code_) {
    out << "ended with " << *exit_code_;
  } else {
    out << (stopped_ ? "stopped" : "running");
  }
  out << "\n";
  std::string frame(static_cast<std::size_t>(columns()), '-');
  out << "   +" << frame << "+\n";
  for (int number = 1; number <= rows(); ++number) {
    std::string text;
    for (int c = 1; c <= columns(); ++c) text += cell(c, number);
    out << std::setw(2) << number << " |" << text << "|\n";
  }
  out << "   +" << frame << "+\n";
  auto quoted = [](const std::string& text) {
    std::ostringstream q;
    q << std::quoted(text);
    return q.str();
  };
  if (std::string output = standard_output(); !output.empty()) {
    out << "standard output: " << quoted(output) << "\n";
  }
  if (std::string errors = standard_error(); !errors.empty()) {
    out << "standard error: " << quoted(errors) << "\n";
  }
  return out.str();
}

::testing::AssertionResult TerminalSession::shows_row(int number, std::string_view text,
                                                      std::chrono::milliseconds deadline) {
  if (wait_for_row(number, text, deadline)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "row " << number << " is not \"" << text << "\" but \"" << row(number) << "\"\n"
         << screen_dump();
}

::testing::AssertionResult TerminalSession::shows_text(std::string_view text,
                                                       std::chrono::milliseconds deadline) {
  if (wait_for_text(text, deadline)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "\"" << text << "\" is nowhere on the screen\n"
                                       << screen_dump();
}

::testing::AssertionResult TerminalSession::shows_cursor(int column, int row,
                                                         std::chrono::milliseconds deadline) {
  if (wait_for_cursor(column, row, deadline)) return ::testing::AssertionSuccess();
  auto [at_column, at_row] = cursor();
  return ::testing::AssertionFailure()
         << "the cursor is at column " << at_column << ", row " << at_row << ", not at column "
         << column << ", row " << row << "\n"
         << screen_dump();
}

::testing::AssertionResult TerminalSession::exits_with(int code,
                                                       std::chrono::milliseconds deadline) {
  std::optional<int> ended = wait_for_exit(deadline);
  if (ended == code) return ::testing::AssertionSuccess();
  auto failure = ::testing::AssertionFailure();
  if (ended) {
    failure << "the program ended with " << *ended << ", not " << code << "\n";
  } else {
    failure << "the program still runs; expected its end with " << code << "\n";
  }
  return failure << screen_dump();
}

bool same_terminal_settings(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
         a.c_lflag == b.c_lflag && std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0 &&
         cfgetispeed(&a) == cfgetispeed(&b) && cfgetospeed(&a) == cfgetospeed(&b);
}

std::string describe_terminal_settings(const termios& settings) {
  std::ostringstream out;
  out << std::hex << "iflag " << settings.c_iflag << ", oflag " << settings.c_oflag << ", cflag "
      << settings.c_cflag << ", lflag " << settings.c_lflag << ", cc";
  for (cc_t c : settings.c_cc) out << ' ' << static_cast<unsigned>(c);
  out << std::dec << ", speeds " << cfgetispeed(&settings) << "/" << cfgetospeed(&settings);
  return out.str();
}

::testing::AssertionResult settings_equal(const termios& expected, const termios& actual) {
  if (same_terminal_settings(expected, actual)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "terminal settings differ\n  expected: " << describe_terminal_settings(expected)
         << "\n  actual:   " << describe_terminal_settings(actual);
}

DetachedResult run_without_terminal(const std::string& program, std::vector<std::string> arguments,
                                    std::chrono::milliseconds deadline) {
  ExecImage image(program, arguments, {});
  Pipe in = make_pipe();
  Pipe out = make_pipe();
  Pipe err = make_pipe();

  pid_t child = fork();
  if (child < 0) fail("fork");
  if (child == 0) {
    setsid();  // a new session has no controlling terminal
    arrange_descriptors({in.read_end, out.write_end, err.write_end});
    fcntl(0, F_SETFL, fcntl(0, F_GETFL) & ~O_NONBLOCK);
    reset_signals();
    exec_or_report(image);
  }
  close_fd(in.read_end);
  close_fd(in.write_end);  // standard input at its end at once
  close_fd(out.write_end);
  close_fd(err.write_end);
  int process_fd = static_cast<int>(syscall(SYS_pidfd_open, child, 0));
  if (process_fd < 0) fail("pidfd_open");

  DetachedResult result;
  auto end = Clock::now() + deadline;
  bool ended = false;
  while (!(ended && out.read_end < 0 && err.read_end < 0)) {
    drain_pipe(out.read_end, result.standard_output);
    drain_pipe(err.read_end, result.standard_error);
    pollfd wanted[3] = {
        {process_fd, POLLIN, 0}, {out.read_end, POLLIN, 0}, {err.read_end, POLLIN, 0}};
    int left = poll_timeout(end);
    if (left == 0) break;
    if (poll(wanted, 3, left) > 0 && wanted[0].revents != 0) ended = true;
  }
  int status = 0;
  if (!ended) kill(child, SIGKILL);
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  if (ended) result.exit_code = decode_wait_status(status);
  close_fd(process_fd);
  close_fd(out.read_end);
  close_fd(err.read_end);
  return result;
}

}  // namespace numdemo::testing
