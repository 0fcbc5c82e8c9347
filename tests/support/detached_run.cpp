/*
 * Starts a program in a session of its own and gathers its output and exit code under one
 * deadline. The parent alternates between draining both output pipes and polling them together
 * with a descriptor for the process itself. The wait is over when the process has ended and both
 * pipes are closed, or when time runs out.
 */
#include "support/detached_run.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

namespace numdemo::testing {

using namespace child_process;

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
    // make_pipe made this end non-blocking; a read before the parent closes the writing end would
    // otherwise fail with EAGAIN.
    fcntl(0, F_SETFL, fcntl(0, F_GETFL) & ~O_NONBLOCK);
    reset_signals();
    exec_or_report(image);
  }
  close_fd(in.read_end);
  close_fd(in.write_end);  // standard input at its end at once
  // While the parent held a write end, that pipe would never report end of file.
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
    // poll skips a negative descriptor, so a closed pipe can stay in the array.
    pollfd wanted[3] = {
        {process_fd, POLLIN, 0}, {out.read_end, POLLIN, 0}, {err.read_end, POLLIN, 0}};
    int left = poll_timeout(end);
    if (left == 0) break;
    if (poll(wanted, 3, left) > 0 && wanted[0].revents != 0) ended = true;
  }
  int status = 0;
  if (!ended) kill(child, SIGKILL);
  // Reaps the child in both cases, after its own end or after the kill.
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  if (ended) result.exit_code = decode_wait_status(status);
  close_fd(process_fd);
  close_fd(out.read_end);
  close_fd(err.read_end);
  return result;
}

}  // namespace numdemo::testing
