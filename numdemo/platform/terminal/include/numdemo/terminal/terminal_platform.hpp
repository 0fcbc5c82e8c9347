// The terminal platform: the Console's display, keyboard and break key on a POSIX terminal.
//
// It works on one terminal file descriptor (the controlling terminal, /dev/tty, in a program;
// a pseudo-terminal in the tests) and never on standard input or output. take_over saves the
// terminal's settings, takes the signals and switches to raw mode; hand_back undoes all three.
// The last screen stays; when the cursor is not in column 1 the process ends with a line end,
// so that the shell's prompt starts on a row of its own (after a run-time error message on
// this terminal, which ends its own line, nothing more is needed).
#pragma once

#include <atomic>
#include <chrono>
#include <optional>
#include <string_view>

#include "numdemo/code_page_437.hpp"
#include "numdemo/platform.hpp"
#include "numdemo/terminal/charset.hpp"
#include "numdemo/terminal/key_decoder.hpp"
#include "numdemo/terminal/renderer.hpp"

namespace numdemo::terminal {

// The terminal's size in columns and rows (80 x 25 when it reports none).
struct TerminalSize {
  int columns = 80;
  int rows = 25;
};
TerminalSize terminal_size(int fd);

class TerminalPlatform final : public Platform, private ByteSink {
 public:
  // Works on the terminal open read-write at tty_fd, which it does not close.
  TerminalPlatform(int tty_fd, GlyphSet glyphs, InputEncoding encoding);
  // The same, in the terminal's charset both ways.
  TerminalPlatform(int tty_fd, const TerminalCharset& charset);
  ~TerminalPlatform() override;
  TerminalPlatform(const TerminalPlatform&) = delete;
  TerminalPlatform& operator=(const TerminalPlatform&) = delete;

  DisplayFacts display_facts() override;
  void take_over(const Screen& screen, std::atomic<bool>& break_flag) override;
  void scrolled_up() override;
  void ring_bell() override;
  void show(const Screen& screen) override;
  std::optional<KeyEvent> wait_key() override;
  void discard_keys() override;
  void hand_back() override;
  void write_standard_output(std::string_view text) override;
  [[noreturn]] void end_process(int exit_code) override;

 private:
  void send(std::string_view bytes) override;
  // Acts on what the signal handlers noted: after a stop raw mode comes back, after a stop or
  // a resize the next frame repaints everything. True when a repaint is due.
  bool catch_up();
  void draw(const Screen& screen);
  // Reads what the terminal has into the decoder; false when the terminal has gone.
  bool read_keys();
  // Whether standard output is this very terminal, where a message lands at the cursor.
  bool standard_output_is_terminal() const;

  int fd_;
  KeyDecoder decoder_;
  Renderer renderer_;
  FrameBuffer frame_;
  const Screen* screen_ = nullptr;
  std::atomic<bool>* break_flag_ = nullptr;
  bool taken_ = false;
  // After hand_back: the cursor is not in column 1, and a line end is still owed to the shell.
  bool line_open_ = false;
  std::chrono::steady_clock::time_point partial_since_{};
};

}  // namespace numdemo::terminal
