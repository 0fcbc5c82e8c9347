// The start of the Console, the cursor operations and the program-wide instance.
#include "numdemo/console.hpp"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <new>

#include "console_instance.hpp"

namespace numdemo {

namespace {

// Made by console_start in static storage, so that starting allocates only the screen's cells.
alignas(Console) unsigned char console_storage[sizeof(Console)];
Console* program_console = nullptr;

// The display's size, at least 80 x 25 and at most what an 8-bit position can address.
int screen_extent(int reported, int minimum) {
  return std::clamp(reported, minimum, 255);
}

}  // namespace

Console::Console(Platform& platform) : Console(platform, platform.display_facts()) {}

Console::Console(Platform& platform, const DisplayFacts& facts)
    : platform_(platform),
      screen_(screen_extent(facts.columns, 80), screen_extent(facts.rows, 25),
              Cell{' ', static_cast<std::uint8_t>(facts.attribute_under_cursor & 0x7F)}),
      text_attribute_(static_cast<std::uint8_t>(facts.attribute_under_cursor & 0x7F)) {
  // A cursor reported outside the screen is kept on it.
  screen_.set_cursor(std::clamp(facts.cursor_column, 1, screen_.columns()),
                     std::clamp(facts.cursor_row, 1, screen_.rows()));
  // The display keeps what it shows until the first show(); the programs clear it first.
  platform_.take_over(screen_, break_requested_);
}

void Console::clear_screen() {
  for (int row = 1; row <= screen_.rows(); ++row) {
    for (int column = 1; column <= screen_.columns(); ++column) {
      screen_.cell(column, row) = Cell{' ', text_attribute_};
    }
  }
  screen_.set_cursor(1, 1);
  platform_.show(screen_);
}

void Console::go_to_xy(std::uint8_t x, std::uint8_t y) {
  if (x < 1 || x > screen_.columns() || y < 1 || y > screen_.rows()) return;
  screen_.set_cursor(x, y);
  // The cursor is where the next key's echo goes: show it there while the program waits.
  platform_.show(screen_);
}

std::uint8_t Console::where_x() const {
  return static_cast<std::uint8_t>(screen_.cursor_column());
}
std::uint8_t Console::where_y() const {
  return static_cast<std::uint8_t>(screen_.cursor_row());
}

std::uint8_t upcase_key(std::uint8_t ch) {
  return ch >= 'a' && ch <= 'z' ? static_cast<std::uint8_t>(ch - ('a' - 'A')) : ch;
}

Console* started_console() noexcept {
  return program_console;
}

void console_reset() {
  if (program_console == nullptr) return;
  program_console->~Console();
  program_console = nullptr;
}

void console_start(Platform& platform) {
  console_reset();
  program_console = new (console_storage) Console(platform);
}

Console& console() {
  if (!program_console) {
    static constexpr char message[] = "numdemo: console used before console_start\n";
    [[maybe_unused]] const ssize_t written = ::write(2, message, sizeof message - 1);
    std::abort();
  }
  return *program_console;
}

void clear_screen() {
  console().clear_screen();
}
void go_to_xy(std::uint8_t x, std::uint8_t y) {
  console().go_to_xy(x, y);
}
std::uint8_t where_x() {
  return console().where_x();
}
std::uint8_t where_y() {
  return console().where_y();
}
void write_text(std::string_view text, std::int16_t width) {
  console().write_text(text, width);
}
void write_char(std::uint8_t ch, std::int16_t width) {
  console().write_char(ch, width);
}
void write_integer(std::int32_t value, std::int16_t width) {
  console().write_integer(value, width);
}
void write_line() {
  console().write_line();
}
Text read_line() {
  return console().read_line();
}
std::uint8_t read_key() {
  return console().read_key();
}
void end_program(std::uint8_t exit_code) {
  console().end_program(exit_code);
}

}  // namespace numdemo
