// Raw mode and its undoing.
#include "numdemo/terminal/raw_mode.hpp"

#include <unistd.h>

#include <atomic>
#include <cerrno>

namespace numdemo::terminal {

namespace {

// Written by the main flow before `remembered` goes up; read by signal handlers after.
int remembered_fd = -1;
termios found_settings{};
std::atomic<bool> remembered{false};
static_assert(std::atomic<bool>::is_always_lock_free);

constexpr cc_t ctrl_backslash = 0x1C;

}  // namespace

termios raw_mode_settings(const termios& found) {
  termios raw = found;
  // Input: no CR to NL translation (ICRNL; Enter arrives as 13), none the other way (INLCR)
  // and no dropping of CR (IGNCR); no flow control (IXON, IXANY: Ctrl-S and Ctrl-Q arrive as
  // 19 and 17; IXOFF: the terminal is never paused); a break condition is no interrupt
  // (BRKINT); no parity checks (INPCK, PARMRK) and no stripping to seven bits (ISTRIP).
  raw.c_iflag &= ~static_cast<tcflag_t>(ICRNL | INLCR | IGNCR | IXON | IXANY | IXOFF | BRKINT |
                                        INPCK | PARMRK | ISTRIP);
  // Output: no processing (OPOST), so the renderer's bytes reach the terminal as they are.
  raw.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  // Local: no echo of any kind (ECHO, ECHOE, ECHOK, ECHONL); byte by byte, no line editing
  // (ICANON); no extended input processing (IEXTEN: Ctrl-V arrives as 22, Ctrl-O as 15). ISIG
  // stays on for the break key alone: of the signal characters only the quit character
  // (Ctrl-\) is left, and NOFLSH keeps the quit from flushing output that is on its way.
  raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHOE | ECHOK | ECHONL | ICANON | IEXTEN);
  raw.c_lflag |= ISIG | NOFLSH;
  // Ctrl-C arrives as 3 and Ctrl-Z as 26: no interrupt, no suspend characters.
  raw.c_cc[VINTR] = _POSIX_VDISABLE;
  raw.c_cc[VSUSP] = _POSIX_VDISABLE;
#ifdef VDSUSP
  raw.c_cc[VDSUSP] = _POSIX_VDISABLE;  // BSD's delayed suspend, Ctrl-Y
#endif
#ifdef VSTATUS
  raw.c_cc[VSTATUS] = _POSIX_VDISABLE;  // BSD's status request, Ctrl-T
#endif
  // The quit character is the break key; a terminal without one gets Ctrl-\ .
  if (raw.c_cc[VQUIT] == _POSIX_VDISABLE) raw.c_cc[VQUIT] = ctrl_backslash;
  // A read returns as soon as one byte is there.
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  return raw;
}

bool remember_terminal(int fd) {
  remembered.store(false);
  termios settings{};
  if (tcgetattr(fd, &settings) != 0) return false;
  remembered_fd = fd;
  found_settings = settings;
  remembered.store(true);
  return true;
}

bool enter_raw_mode() {
  if (!remembered.load()) return false;
  const termios raw = raw_mode_settings(found_settings);
  while (tcsetattr(remembered_fd, TCSANOW, &raw) != 0) {
    if (errno != EINTR) return false;
  }
  return true;
}

void restore_terminal() noexcept {
  if (!remembered.load()) return;
  const int saved_errno = errno;
  tcsetattr(remembered_fd, TCSANOW, &found_settings);
  errno = saved_errno;
}

void forget_terminal() noexcept {
  remembered.store(false);
}

}  // namespace numdemo::terminal
