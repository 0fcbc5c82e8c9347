// The seam between the Console's model and a real display, keyboard and break key.
//
// The Console owns the screen model and follows the character rules itself; a platform only
// shows the model, rings the bell, delivers key events and reports the break key. There are
// three: the terminal platform and the web platform (the products, one chosen by the build,
// see program_platform() in program.hpp) and the in-memory platform of the tests.
#pragma once

#include <atomic>
#include <cstdint>
#include <optional>
#include <string_view>

#include "numdemo/screen.hpp"

namespace numdemo {

struct KeyEvent {
  std::uint8_t character = 0;  // 0 for a special key
  std::uint8_t scan_code = 0;  // PC keyboard scan code
  friend constexpr bool operator==(KeyEvent, KeyEvent) = default;
};

// What the display reports when the console starts.
struct DisplayFacts {
  int columns = 80;
  int rows = 25;
  int cursor_column = 1;
  int cursor_row = 1;
  std::uint8_t attribute_under_cursor = 0x07;
};

class Platform {
 public:
  virtual ~Platform() = default;

  // The display's size, cursor and the attribute under the cursor, before the take-over.
  virtual DisplayFacts display_facts() = 0;
  // Takes over display, keyboard and break key. From now on the break key sets break_flag (from
  // any context), and the platform may show `screen` again whenever the display needs it.
  virtual void take_over(const Screen& screen, std::atomic<bool>& break_flag) = 0;

  // The model has scrolled up by one row since the last show().
  virtual void scrolled_up() = 0;
  // Sounds the bell, in its place among the characters being written.
  virtual void ring_bell() = 0;
  // Makes the display match the model, cells and cursor, before returning.
  virtual void show(const Screen& screen) = 0;

  // Waits for the next key event. Returns nothing, at once, when the break flag is up before
  // or while waiting; keys typed ahead stay queued.
  virtual std::optional<KeyEvent> wait_key() = 0;
  // Drops every key event that is waiting.
  virtual void discard_keys() = 0;

  // Hands keyboard and break key back as take_over found them; the display stays as it is.
  virtual void hand_back() = 0;
  // The standard output stream, used only for the run-time error message.
  virtual void write_standard_output(std::string_view text) = 0;
  // Ends the process with the exit code.
  [[noreturn]] virtual void end_process(int exit_code) = 0;
};

}  // namespace numdemo
