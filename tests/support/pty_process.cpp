#include "support/pty_process.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "support/child_process.hpp"

namespace numdemo::testing {

using namespace child_process;

namespace {

void record_skip(const std::string& reason) {
  GTEST_SKIP() << reason;
}

// Where no pseudo-terminal can be had (a build chroot without /dev/pts, a container without
// devpts), a test that needs one cannot say anything about the programs: it is skipped with the
// reason instead of failing. The skip is recorded for the running test, and AssertionException,
// which gtest takes for a result already reported, ends the test's body. Outside a test (the
// soak programs) it stays an error.
[[noreturn]] void no_pseudo_terminal() {
  const std::string reason =
      std::string("no pseudo-terminal can be had here (openpty: ") + std::strerror(errno) + ")";
  if (::testing::UnitTest::GetInstance()->current_test_info() == nullptr) {
    throw std::runtime_error(reason);
  }
  record_skip(reason);
  throw ::testing::AssertionException(::testing::TestPartResult(
      ::testing::TestPartResult::kSkip, __FILE__, __LINE__, reason.c_str()));
}

}  // namespace

PtyProcess::PtyProcess(const std::string& program, const SessionOptions& options) {
  ExecImage image(program, options.arguments, options.environment);

  winsize size{};
  size.ws_col = static_cast<unsigned short>(options.columns);
  size.ws_row = static_cast<unsigned short>(options.rows);
  if (openpty(&master_fd_, &slave_fd_, nullptr, nullptr, &size) < 0) no_pseudo_terminal();
  set_cloexec(master_fd_);
  set_cloexec(slave_fd_);
  set_flag(master_fd_, O_NONBLOCK);
  if (tcgetattr(slave_fd_, &initial_settings_) < 0) fail("tcgetattr");

  Pipe out = options.stdout_to_pipe ? make_pipe() : Pipe{};
  Pipe err = options.stderr_to_pipe ? make_pipe() : Pipe{};
  Pipe status = make_pipe();
  pid_t test_pid = getpid();

  keeper_pid_ = fork();
  if (keeper_pid_ < 0) fail("fork");
  if (keeper_pid_ == 0) {
    // The keeper: leads the session, starts the program as its foreground job and reports the
    // program's state changes as raw wait statuses. It dies with the test process.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != test_pid) _exit(1);
    int stdin_source = options.stdin_from_dev_null ? open("/dev/null", O_RDONLY) : slave_fd_;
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
      close_descriptors();
      throw std::runtime_error("terminal_session: could not start " + image.path);
    }
    pollfd wanted{status_fd_, POLLIN, 0};
    ::poll(&wanted, 1, poll_timeout(end));
    read_reports();
  }
}

// Reports are taken in first, so that a program known to have ended is not signalled. After the
// kill, the keeper gets up to ten seconds to report the end; without a report it is killed as
// well.
PtyProcess::~PtyProcess() {
  read_reports();
  if (!exit_code_ && program_pid_ > 0) {
    kill(program_pid_, SIGKILL);
    auto end = Clock::now() + std::chrono::seconds(10);
    while (!exit_code_ && status_fd_ >= 0 && Clock::now() < end) {
      pollfd wanted{status_fd_, POLLIN, 0};
      ::poll(&wanted, 1, poll_timeout(end));
      read_reports();
    }
  }
  if (keeper_pid_ > 0 && !exit_code_) kill(keeper_pid_, SIGKILL);
  reap_keeper();
  close_descriptors();
}

void PtyProcess::close_descriptors() {
  close_fd(master_fd_);
  close_fd(slave_fd_);
  close_fd(stdout_fd_);
  close_fd(stderr_fd_);
  close_fd(status_fd_);
}

// Blocks until the keeper is gone, so it is called only when the keeper has been killed or is
// about to exit. Setting the id to -1 makes a second call harmless.
void PtyProcess::reap_keeper() {
  if (keeper_pid_ <= 0) return;
  while (waitpid(keeper_pid_, nullptr, 0) < 0 && errno == EINTR) {
  }
  keeper_pid_ = -1;
}

void PtyProcess::read_reports() {
  if (status_fd_ < 0) return;
  char buffer[64];
  for (;;) {
    ssize_t got = read(status_fd_, buffer, sizeof buffer);
    if (got > 0) {
      report_bytes_.append(buffer, static_cast<std::size_t>(got));
      continue;
    }
    if (got < 0 && errno == EINTR) continue;
    if (got == 0) close_fd(status_fd_);  // the keeper has gone
    break;
  }
  // A read may end inside a record, so the remainder stays in report_bytes_: with a four-byte int,
  // 10 bytes give two records and leave 2 for the next call.
  while (report_bytes_.size() >= sizeof(int)) {
    int value;
    std::memcpy(&value, report_bytes_.data(), sizeof value);
    report_bytes_.erase(0, sizeof value);
    if (program_pid_ < 0) {
      program_pid_ = value;
    } else {
      handle_report(value);
    }
  }
  // Tested after the records are decoded, so a final status that arrived together with end of file
  // takes precedence over this substitute, 137.
  if (status_fd_ < 0 && !exit_code_ && program_pid_ > 0) {
    // The keeper died without a final report: the program has lost its session.
    exit_code_ = 128 + SIGKILL;
  }
  // The keeper ends right after its last report.
  if (exit_code_) reap_keeper();
}

void PtyProcess::handle_report(int status) {
  if (WIFSTOPPED(status)) {
    stopped_ = true;
  } else if (WIFCONTINUED(status)) {
    stopped_ = false;
  } else {
    stopped_ = false;
    exit_code_ = decode_wait_status(status);
  }
}

// Because this process holds slave_fd_ open, the master side reports EAGAIN, not an error, once
// the program has ended.
void PtyProcess::read_output(std::string& into) {
  char buffer[4096];
  for (;;) {
    ssize_t got = read(master_fd_, buffer, sizeof buffer);
    if (got > 0) {
      into.append(buffer, static_cast<std::size_t>(got));
      continue;
    }
    if (got < 0 && errno == EINTR) continue;
    break;  // EAGAIN: nothing more for now
  }
}

// The write may be partial: if 4 of 10 bytes fit, it returns 4 and the caller has to send the
// other 6 again.
std::size_t PtyProcess::write_input(std::string_view bytes) {
  for (;;) {
    ssize_t sent = write(master_fd_, bytes.data(), bytes.size());
    if (sent >= 0) return static_cast<std::size_t>(sent);
    if (errno == EINTR) continue;
    if (errno == EAGAIN) return 0;
    fail("terminal_session: typing");
  }
}

// May return before the timeout with nothing new, as poll does when a signal interrupts it, so
// callers loop against their own deadline.
void PtyProcess::wait_for_activity(std::chrono::milliseconds timeout, bool want_room) {
  pollfd wanted[2] = {{master_fd_, POLLIN, 0}, {status_fd_, POLLIN, 0}};
  if (want_room) wanted[0].events |= POLLOUT;
  int count = status_fd_ >= 0 ? 2 : 1;
  int result = ::poll(wanted, static_cast<nfds_t>(count), static_cast<int>(timeout.count()));
  // Tests for any event, not just POLLIN, because the keeper's end may show only as a hangup.
  if (result > 0 && count == 2 && wanted[1].revents != 0) read_reports();
}

void PtyProcess::send_signal(int signal_number) {
  // Once the program has been reaped its id may belong to another process, hence the test of
  // exit_code_.
  if (program_pid_ > 0 && !exit_code_) kill(program_pid_, signal_number);
  // The kernel resumes a stopped program as SIGCONT is sent; the keeper's report of it may come
  // late or, when the program stops again first, not at all, and a wait for the next stop must
  // not take the last one for it.
  if (signal_number == SIGCONT) stopped_ = false;
}

void PtyProcess::resize(int columns, int rows) {
  winsize size{};
  size.ws_col = static_cast<unsigned short>(columns);
  size.ws_row = static_cast<unsigned short>(rows);
  if (ioctl(master_fd_, TIOCSWINSZ, &size) < 0) fail("TIOCSWINSZ");
}

termios PtyProcess::terminal_settings() const {
  termios settings{};
  if (tcgetattr(slave_fd_, &settings) < 0) fail("tcgetattr");
  return settings;
}

// The pipe is read only when a caller asks. The text gathers in a mutable member, so each call
// returns everything from the start.
std::string PtyProcess::standard_output() const {
  drain_pipe(stdout_fd_, stdout_text_);
  return stdout_text_;
}

std::string PtyProcess::standard_error() const {
  drain_pipe(stderr_fd_, stderr_text_);
  return stderr_text_;
}

}  // namespace numdemo::testing
