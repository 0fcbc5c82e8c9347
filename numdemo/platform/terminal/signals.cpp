// The signal handlers and the wake-up pipe.
#include "numdemo/terminal/signals.hpp"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <exception>
#include <iterator>

#include "numdemo/terminal/raw_mode.hpp"

namespace numdemo::terminal {

namespace {

static_assert(std::atomic<std::atomic<bool>*>::is_always_lock_free);

std::atomic<std::atomic<bool>*> break_flag_of_program{nullptr};
std::atomic<bool> continued{false};
std::atomic<bool> resized{false};
std::atomic<bool> terminal_gone{false};
int wake_read_fd = -1;
int wake_write_fd = -1;

constexpr int break_signals[] = {SIGQUIT, SIGINT, SIGTERM, SIGHUP};
constexpr int stop_signals[] = {SIGTSTP, SIGTTIN, SIGTTOU};
constexpr int crash_signals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr int noted_signals[] = {SIGCONT, SIGWINCH};

bool taken = false;
struct sigaction found_actions[NSIG];
std::terminate_handler found_terminate = nullptr;

// A crash on an overflowed stack still needs a stack for its handler.
alignas(16) char crash_stack[64 * 1024];
stack_t found_stack{};
bool stack_installed = false;

void wake_main_flow() {
  const char byte = 1;
  [[maybe_unused]] const ssize_t written = write(wake_write_fd, &byte, 1);
}

void on_break(int signal_number) {
  const int saved_errno = errno;
  if (signal_number == SIGHUP) terminal_gone.store(true);
  if (std::atomic<bool>* flag = break_flag_of_program.load()) flag->store(true);
  wake_main_flow();
  errno = saved_errno;
}

void install(int signal_number, void (*handler)(int));

void on_stop(int signal_number) {
  const int saved_errno = errno;
  restore_terminal();
  // Stop with the default action, right here: raise it, then let it through.
  struct sigaction stop_now{};
  stop_now.sa_handler = SIG_DFL;
  sigemptyset(&stop_now.sa_mask);
  sigaction(signal_number, &stop_now, nullptr);
  raise(signal_number);
  sigset_t just_this;
  sigemptyset(&just_this);
  sigaddset(&just_this, signal_number);
  sigprocmask(SIG_UNBLOCK, &just_this, nullptr);
  // Continued (or the stop was refused, as to an orphaned process group): the main flow takes
  // the terminal again.
  install(signal_number, on_stop);
  continued.store(true);
  wake_main_flow();
  errno = saved_errno;
}

void on_noted(int signal_number) {
  const int saved_errno = errno;
  if (signal_number == SIGCONT) {
    continued.store(true);
  } else {
    resized.store(true);
  }
  wake_main_flow();
  errno = saved_errno;
}

void on_crash(int signal_number, siginfo_t* info, void*) {
  const int saved_errno = errno;
  restore_terminal();
  // The default action takes the signal from here: a fault recurs when the instruction runs
  // again, a signal that was sent is sent once more.
  struct sigaction die{};
  die.sa_handler = SIG_DFL;
  sigemptyset(&die.sa_mask);
  sigaction(signal_number, &die, nullptr);
  if (info == nullptr || info->si_code <= 0) raise(signal_number);
  errno = saved_errno;
}

[[noreturn]] void on_terminate() {
  restore_terminal();
  if (found_terminate != nullptr) found_terminate();
  std::abort();
}

// The handlers that restore the terminal block SIGTTOU, so that restoring works also from a
// background process group.
void install(int signal_number, void (*handler)(int)) {
  struct sigaction action{};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  sigaddset(&action.sa_mask, SIGTTOU);
  sigaction(signal_number, &action, nullptr);
}

void make_wake_pipe() {
  if (wake_read_fd >= 0) return;
  int fds[2];
  if (pipe(fds) != 0) return;
  for (int fd : fds) {
    fcntl(fd, F_SETFD, FD_CLOEXEC);
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
  }
  wake_read_fd = fds[0];
  wake_write_fd = fds[1];
}

void install_crash_stack() {
  stack_t alternate{};
  alternate.ss_sp = crash_stack;
  alternate.ss_size = sizeof crash_stack;
  alternate.ss_flags = 0;
  if (sigaltstack(nullptr, &found_stack) != 0) return;
  // A stack someone else installed (a sanitizer's) serves as well.
  if ((found_stack.ss_flags & SS_DISABLE) == 0) return;
  stack_installed = sigaltstack(&alternate, nullptr) == 0;
}

template <class Each>
void for_each_taken_signal(Each each) {
  for (int s : break_signals) each(s);
  for (int s : stop_signals) each(s);
  for (int s : crash_signals) each(s);
  for (int s : noted_signals) each(s);
}

}  // namespace

void take_signals(std::atomic<bool>& break_flag) {
  break_flag_of_program.store(&break_flag);
  if (taken) return;
  taken = true;
  make_wake_pipe();
  drain_signal_wakes();
  continued.store(false);
  resized.store(false);
  terminal_gone.store(false);
  install_crash_stack();

  for_each_taken_signal([](int s) { sigaction(s, nullptr, &found_actions[s]); });
  for (int s : break_signals) install(s, on_break);
  for (int s : stop_signals) install(s, on_stop);
  for (int s : noted_signals) install(s, on_noted);
  for (int s : crash_signals) {
    struct sigaction action{};
    action.sa_sigaction = on_crash;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    sigaddset(&action.sa_mask, SIGTTOU);
    sigaction(s, &action, nullptr);
  }
  found_terminate = std::set_terminate(on_terminate);
}

void hand_back_signals() {
  if (!taken) return;
  taken = false;
  for_each_taken_signal([](int s) { sigaction(s, &found_actions[s], nullptr); });
  std::set_terminate(found_terminate);
  found_terminate = nullptr;
  if (stack_installed) {
    sigaltstack(&found_stack, nullptr);
    stack_installed = false;
  }
  break_flag_of_program.store(nullptr);
}

int signal_wake_fd() {
  return wake_read_fd;
}

void drain_signal_wakes() {
  if (wake_read_fd < 0) return;
  char bytes[64];
  while (read(wake_read_fd, bytes, sizeof bytes) > 0) {
  }
}

bool take_continued() {
  return continued.exchange(false);
}
bool take_resized() {
  return resized.exchange(false);
}
bool hung_up() {
  return terminal_gone.load();
}
void note_hang_up() {
  terminal_gone.store(true);
}

}  // namespace numdemo::terminal
