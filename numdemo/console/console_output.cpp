// The character rules, the field widths and the write operations.
#include <array>

#include "numdemo/console.hpp"

namespace numdemo {

namespace {

constexpr std::uint8_t bel = 7;
constexpr std::uint8_t bs = 8;
constexpr std::uint8_t lf = 10;
constexpr std::uint8_t cr = 13;

}  // namespace

// Copies rows from the top down, so each source row is read before it is overwritten. The cursor
// stays put; callers place it.
void Console::scroll_up() {
  for (int row = 1; row < screen_.rows(); ++row) {
    for (int column = 1; column <= screen_.columns(); ++column) {
      screen_.cell(column, row) = screen_.cell(column, row + 1);
    }
  }
  for (int column = 1; column <= screen_.columns(); ++column) {
    screen_.cell(column, screen_.rows()) = Cell{' ', text_attribute_};
  }
  platform_.scrolled_up();
}

// Changes only the cells and cursor in screen_; apart from the bell, showing them is left to
// finish_write.
void Console::put_char(std::uint8_t ch) {
  const int column = screen_.cursor_column();
  const int row = screen_.cursor_row();
  switch (ch) {
    case bel:
      // What was written before the bell reaches the display before it sounds.
      platform_.show(screen_);
      platform_.ring_bell();
      return;
    case bs:
      // Moves without erasing the cell, and stays put in column 1.
      if (column > 1) screen_.set_cursor(column - 1, row);
      return;
    case cr:
      screen_.set_cursor(1, row);
      return;
    case lf:
      if (row < screen_.rows()) {
        // Keeps the column, so a new line also needs a cr.
        screen_.set_cursor(column, row + 1);
      } else {
        scroll_up();
      }
      return;
    default:
      screen_.cell(column, row) = Cell{ch, text_attribute_};
      if (column < screen_.columns()) {
        screen_.set_cursor(column + 1, row);
      } else if (row < screen_.rows()) {
        screen_.set_cursor(1, row + 1);
      } else {
        // The bottom-right cell: the cursor never rests behind the last column.
        scroll_up();
        screen_.set_cursor(1, row);
      }
      return;
  }
}

void Console::put_text(std::string_view text) {
  for (char c : text) put_char(static_cast<std::uint8_t>(c));
}

// Right-aligns: "42" in width 5 gets three blanks. Text as long as the width or longer is written
// whole, never cut.
void Console::put_padded(std::string_view text, std::int16_t width) {
  for (int blanks = width - static_cast<int>(text.size()); blanks > 0; --blanks) put_char(' ');
  put_text(text);
}

void Console::check_break() {
  // The exchange clears the request as it reads it, so one request is handled once.
  if (!break_requested_.exchange(false)) return;
  platform_.discard_keys();
  // put_text does not call finish_write, so this output cannot re-enter check_break.
  put_text("^C\r\n");
  end_program(255);
}

// Shows the finished text first, so it is on the display even if a pending break then ends the
// program.
void Console::finish_write() {
  platform_.show(screen_);
  check_break();
}

void Console::write_text(std::string_view text, std::int16_t width) {
  put_padded(text, width);
  finish_write();
}

void Console::write_char(std::uint8_t ch, std::int16_t width) {
  const char text[1] = {static_cast<char>(ch)};
  put_padded(std::string_view(text, 1), width);
  finish_write();
}

void Console::write_integer(std::int32_t value, std::int16_t width) {
  // Digits from the right; the magnitude in 32 unsigned bits also holds -2^31.
  std::array<char, 11> text{};
  std::size_t start = text.size();
  // Unsigned subtraction wraps modulo 2^32: -5 converts to 4294967291, and 0 minus that gives 5.
  std::uint32_t magnitude =
      value < 0 ? 0u - static_cast<std::uint32_t>(value) : static_cast<std::uint32_t>(value);
  // The body runs at least once, so 0 yields the digit "0".
  do {
    text[--start] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  if (value < 0) text[--start] = '-';
  put_padded(std::string_view(text.data() + start, text.size() - start), width);
  finish_write();
}

void Console::write_line() {
  put_char(cr);
  put_char(lf);
  finish_write();
}

}  // namespace numdemo
