// Keyboard input: read_key, the line editor and read_line.
#include "numdemo/console.hpp"

namespace numdemo {

namespace {

// The longest line; with its CR and LF it fills the 128-byte buffer.
constexpr int max_line_length = 126;

constexpr std::uint8_t ctrl_a = 1;
constexpr std::uint8_t ctrl_d = 4;
constexpr std::uint8_t ctrl_f = 6;
constexpr std::uint8_t backspace = 8;
constexpr std::uint8_t lf = 10;
constexpr std::uint8_t enter = 13;
constexpr std::uint8_t ctrl_s = 19;
constexpr std::uint8_t escape = 27;

}  // namespace

std::uint8_t Console::read_key() {
  std::uint8_t result;
  if (pending_scan_code_ != 0) {
    // The second half of a special key.
    result = pending_scan_code_;
    pending_scan_code_ = 0;
  } else {
    std::optional<KeyEvent> event = platform_.wait_key();
    // No event means the break key is down; the check below ends the program.
    while (!event) {
      check_break();
      event = platform_.wait_key();
    }
    result = event->character;
    if (result == 0) pending_scan_code_ = event->scan_code;
  }
  check_break();
  return result;
}

void Console::erase_last_typed(int& p) {
  put_char(backspace);
  put_char(' ');
  put_char(backspace);
  --p;
}

void Console::line_editor() {
  int p = 0;          // length of the new line
  int q = line_end_;  // how far the previous line's bytes can be recalled
  auto byte_at = [this](int i) -> std::uint8_t& {
    return line_buffer_[static_cast<std::size_t>(i)];
  };
  // One recall step: the previous line's character at the same position, if there is one.
  auto recall = [&]() {
    if (p >= q || byte_at(p) < 32) return false;
    put_char(byte_at(p));
    ++p;
    return true;
  };

  for (;;) {
    // A special key's scan code is dropped, not read as a second key.
    pending_scan_code_ = 0;
    const std::uint8_t key = read_key();
    bool echoed = false;
    switch (key) {
      case backspace:
      case ctrl_s:
        if (p > 0) {
          erase_last_typed(p);
          echoed = true;
        }
        break;
      case escape:
      case ctrl_a:
        echoed = p > 0;
        while (p > 0) erase_last_typed(p);
        break;
      case ctrl_d:
        echoed = recall();
        break;
      case ctrl_f:
        while (recall()) echoed = true;
        break;
      case enter:
        put_char(enter);
        put_char(lf);
        byte_at(p) = enter;
        byte_at(p + 1) = lf;
        line_end_ = p + 2;
        read_position_ = 0;
        platform_.show(screen_);
        return;
      default:
        // Ctrl-Z, the other control codes and the 0 of a special key are ignored, and so is
        // every key past the longest line.
        if (key < 32 || p == max_line_length) break;
        byte_at(p) = key;
        put_char(key);
        ++p;
        if (p > q) q = p;
        echoed = true;
        break;
    }
    // Echo is at once: the display follows every key.
    if (echoed) platform_.show(screen_);
  }
}

Text Console::read_line() {
  if (!has_unread()) line_editor();
  Text line;
  int i = read_position_;
  while (i < line_end_ && line_buffer_[static_cast<std::size_t>(i)] != enter) {
    line.push_back(static_cast<char>(line_buffer_[static_cast<std::size_t>(i)]));
    ++i;
  }
  // The CR and the LF after it are consumed with the line.
  read_position_ = line_end_;
  return line;
}

}  // namespace numdemo
