// The terminal platform: raw mode, signals, the key decoder and the renderer on one terminal.
#include "numdemo/terminal/terminal_platform.hpp"

#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "numdemo/terminal/raw_mode.hpp"
#include "numdemo/terminal/signals.hpp"
#include "numdemo/write_all.hpp"

namespace numdemo::terminal {

TerminalSize terminal_size(int fd) {
  winsize size{};
  if (ioctl(fd, TIOCGWINSZ, &size) != 0 || size.ws_col == 0 || size.ws_row == 0) return {};
  return {size.ws_col, size.ws_row};
}

TerminalPlatform::TerminalPlatform(int tty_fd, GlyphSet glyphs, InputEncoding encoding)
    : fd_(tty_fd), decoder_(encoding), renderer_(glyphs), frame_(*this) {}

TerminalPlatform::TerminalPlatform(int tty_fd, const TerminalCharset& charset)
    : fd_(tty_fd),
      decoder_(charset.utf8 ? KeyDecoder(InputEncoding::utf8) : KeyDecoder(charset.typed)),
      renderer_(charset.glyphs),
      frame_(*this) {}

TerminalPlatform::~TerminalPlatform() {
  if (!taken_) return;
  restore_terminal();
  hand_back_signals();
  forget_terminal();
}

DisplayFacts TerminalPlatform::display_facts() {
  // The terminal's own default colours stand for the attribute under the cursor, and its
  // contents are unknown: the first frame clears it.
  const TerminalSize size = terminal_size(fd_);
  DisplayFacts facts;
  facts.columns = std::max(size.columns, 80);
  facts.rows = std::max(size.rows, 25);
  facts.cursor_column = 1;
  facts.cursor_row = 1;
  facts.attribute_under_cursor = 0x07;
  return facts;
}

void TerminalPlatform::take_over(const Screen& screen, std::atomic<bool>& break_flag) {
  screen_ = &screen;
  break_flag_ = &break_flag;
  // Settings first, so that any handler from here on can put them back.
  remember_terminal(fd_);
  take_signals(break_flag);
  enter_raw_mode();
  const TerminalSize size = terminal_size(fd_);
  renderer_.start(screen.columns(), screen.rows(), size.columns, size.rows);
  // Room for the largest frame: every cell a three-byte glyph after a cursor move.
  frame_.reserve(static_cast<std::size_t>(screen.columns() * screen.rows()) * 12 + 256);
  decoder_.clear();
  taken_ = true;
}

void TerminalPlatform::scrolled_up() {
  renderer_.note_scroll();
}

void TerminalPlatform::ring_bell() {
  if (!taken_) return;
  catch_up();
  if (hung_up()) return;
  // What the model shows so far goes out first, then the bell, in one write.
  renderer_.render(*screen_, frame_);
  frame_.append('\a');
  frame_.send();
}

void TerminalPlatform::show(const Screen& screen) {
  screen_ = &screen;
  if (!taken_) return;
  catch_up();
  if (hung_up()) return;
  draw(screen);
}

void TerminalPlatform::draw(const Screen& screen) {
  renderer_.render(screen, frame_);
  frame_.send();
}

bool TerminalPlatform::catch_up() {
  bool repaint = false;
  if (take_continued()) {
    // Back from a stop: the shell has had the terminal meanwhile.
    enter_raw_mode();
    renderer_.repaint_all();
    repaint = true;
  }
  if (take_resized()) {
    const TerminalSize size = terminal_size(fd_);
    renderer_.resize_terminal(size.columns, size.rows);
    repaint = true;
  }
  return repaint;
}

std::optional<KeyEvent> TerminalPlatform::wait_key() {
  using Clock = std::chrono::steady_clock;
  for (;;) {
    if (break_flag_->load()) return std::nullopt;
    if (catch_up() && !hung_up()) draw(*screen_);
    if (std::optional<KeyEvent> key = decoder_.pop()) return key;

    int timeout_ms = -1;
    if (decoder_.holds_partial()) {
      const auto waited = Clock::now() - partial_since_;
      if (waited >= KeyDecoder::escape_timeout_length) {
        decoder_.escape_timeout();
        continue;
      }
      const auto left =
          std::chrono::ceil<std::chrono::milliseconds>(KeyDecoder::escape_timeout_length - waited);
      timeout_ms = static_cast<int>(left.count());
    }

    // A signal either comes before the poll and leaves the wake-up pipe readable, or it
    // interrupts the poll: no wake-up is lost.
    pollfd watched[2] = {{fd_, POLLIN, 0}, {signal_wake_fd(), POLLIN, 0}};
    if (poll(watched, 2, timeout_ms) < 0) continue;  // EINTR: the flags are looked at again
    if (watched[1].revents != 0) drain_signal_wakes();
    const bool terminal_gone = (watched[0].revents & POLLIN) != 0
                                   ? !read_keys()
                                   : (watched[0].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
    if (terminal_gone) {
      // Ends the program as the break key does, with nothing more written.
      note_hang_up();
      break_flag_->store(true);
    }
  }
}

bool TerminalPlatform::read_keys() {
  // Only as many bytes as the decoder has room for events; the rest waits in the terminal.
  char bytes[KeyDecoder::capacity];
  const std::size_t room = std::min(sizeof bytes, decoder_.free_space() - 1);
  const ssize_t got = read(fd_, bytes, room);
  if (got > 0) {
    decoder_.push(std::string_view(bytes, static_cast<std::size_t>(got)));
    if (decoder_.holds_partial()) partial_since_ = std::chrono::steady_clock::now();
    return true;
  }
  if (got < 0 && (errno == EINTR || errno == EAGAIN)) return true;
  return false;  // end of file or EIO: the terminal has hung up
}

void TerminalPlatform::discard_keys() {
  decoder_.clear();
  tcflush(fd_, TCIFLUSH);  // and what the terminal holds typed ahead
}

void TerminalPlatform::hand_back() {
  if (!taken_) return;
  catch_up();
  if (!hung_up()) {
    // The last screen stays, with the cursor on the model's cursor, and visible.
    renderer_.render(*screen_, frame_);
    frame_.append("\033[?25h");
    // The shell's prompt comes next and must start a row of its own. When standard output is
    // this terminal, a run-time error message may still follow at the cursor and end the line
    // itself; otherwise the line is ended now (on the bottom row the terminal scrolls by one).
    line_open_ = renderer_.terminal_cursor_column(*screen_) != 1;
    if (line_open_ && !standard_output_is_terminal()) {
      frame_.append("\r\n");
      line_open_ = false;
    }
    frame_.send();
  }
  // Settings before dispositions: a stop in between finds the terminal restored already.
  restore_terminal();
  hand_back_signals();
  forget_terminal();
  taken_ = false;
}

void TerminalPlatform::write_standard_output(std::string_view text) {
  // A closed pipe must not end the process before it ends with its own exit code.
  struct sigaction ignore{};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  struct sigaction found{};
  sigaction(SIGPIPE, &ignore, &found);
  if (write_all(STDOUT_FILENO, text) && line_open_) line_open_ = !text.ends_with('\n');
  sigaction(SIGPIPE, &found, nullptr);
}

void TerminalPlatform::end_process(int exit_code) {
  if (line_open_ && !hung_up()) write_all(fd_, "\r\n");
  _exit(exit_code);
}

bool TerminalPlatform::standard_output_is_terminal() const {
  struct stat output{};
  struct stat terminal{};
  return fstat(STDOUT_FILENO, &output) == 0 && fstat(fd_, &terminal) == 0 &&
         S_ISCHR(output.st_mode) && S_ISCHR(terminal.st_mode) && output.st_rdev == terminal.st_rdev;
}

void TerminalPlatform::send(std::string_view bytes) {
  if (hung_up()) return;
  if (!write_all(fd_, bytes) && errno == EIO) note_hang_up();
}

}  // namespace numdemo::terminal
