// The Console: the one channel of a program to its screen and keyboard.
//
// A Console holds the screen model, the text attribute, the line buffer, the pending scan code
// and the break flag, and applies the character rules itself (BEL, BS, CR, LF, wrap, scroll).
// The programs use the program-wide Console through the free functions below.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <string_view>

#include "numdemo/platform.hpp"
#include "numdemo/real6.hpp"
#include "numdemo/screen.hpp"
#include "numdemo/text.hpp"

namespace numdemo {

class Console {
 public:
  // console_start: sizes the model from the display (at least 80 x 25), takes the attribute
  // under the cursor (blink cleared) and takes over keyboard and break key.
  explicit Console(Platform& platform);
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

  void clear_screen();
  void go_to_xy(std::uint8_t x, std::uint8_t y);
  std::uint8_t where_x() const;
  std::uint8_t where_y() const;

  void write_text(std::string_view text, std::int16_t width = 0);
  void write_char(std::uint8_t ch, std::int16_t width = 0);
  void write_integer(std::int32_t value, std::int16_t width = 0);
  // Fixed form when decimals >= 0, scientific form for the width otherwise.
  void write_real(Real6 value, std::int16_t width, std::int16_t decimals = -1);
  void write_line();

  Text read_line();
  // Stops with 106 (through RunTimeError) when the token is no whole number; the error carries
  // the place of this call, or error_place when the call came through another function.
  [[gnu::noinline]] std::int16_t read_integer();
  std::int16_t read_integer(std::uint32_t error_place);
  std::uint8_t read_key();

  [[noreturn]] void end_program(std::uint8_t exit_code);
  [[noreturn]] void stop_with_error(std::uint8_t error_number, std::uint32_t place);

  const Screen& screen() const { return screen_; }
  std::uint8_t text_attribute() const { return text_attribute_; }
  // Set by the platform's break notification from any context.
  std::atomic<bool>& break_requested() { return break_requested_; }

 private:
  Console(Platform& platform, const DisplayFacts& facts);

  // The character rules for one byte, and for a run of them.
  void put_char(std::uint8_t ch);
  void put_text(std::string_view text);
  void put_padded(std::string_view text, std::int16_t width);
  void scroll_up();
  // Every write ends here: the model goes to the display, then the break check.
  void finish_write();
  void check_break();
  // Reads keys until Enter and leaves the new line in line_buffer_, read position 0.
  void line_editor();
  void erase_last_typed(int& p);
  bool has_unread() const { return read_position_ < line_end_; }

  Platform& platform_;
  Screen screen_;
  std::uint8_t text_attribute_ = 0x07;
  std::uint8_t pending_scan_code_ = 0;
  std::atomic<bool> break_requested_{false};
  std::array<std::uint8_t, 128> line_buffer_{};
  int line_end_ = 0;
  int read_position_ = 0;
};

std::uint8_t upcase_key(std::uint8_t ch);

// The program-wide Console, on the given platform (run_program passes program_platform()). It
// may be called again to start afresh.
void console_start(Platform& platform);
Console& console();
// Drops the program-wide Console without handing anything back, so that stop_with_error works
// again as before console_start. For hosts that run several programs in one process (tests).
void console_reset();

void clear_screen();
void go_to_xy(std::uint8_t x, std::uint8_t y);
std::uint8_t where_x();
std::uint8_t where_y();
void write_text(std::string_view text, std::int16_t width = 0);
void write_char(std::uint8_t ch, std::int16_t width = 0);
void write_integer(std::int32_t value, std::int16_t width = 0);
void write_real(Real6 value, std::int16_t width, std::int16_t decimals = -1);
void write_line();
Text read_line();
// A bad number stops with 106 at the place of this function's caller.
[[gnu::noinline]] std::int16_t read_integer();
std::uint8_t read_key();
[[noreturn]] void end_program(std::uint8_t exit_code);
// Works from the first instruction: before console_start it writes the message and exits.
[[noreturn]] void stop_with_error(std::uint8_t error_number, std::uint32_t place);

}  // namespace numdemo
