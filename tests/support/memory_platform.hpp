// The in-memory platform: a display that keeps a copy of the model at every show(), a queue of
// scripted key events and a break switch. Programs and Console run on it in-process.
//
// "Shown" means what the last show() handed over. Because the copy is taken only there, a test
// that reads the shown rows right after an operation proves that the operation put its output
// on the display before it returned.
//
//   MemoryPlatform platform;
//   platform.type("42\r");
//   int exit_code = run_on(platform, [] { numdemo::write_integer(numdemo::read_integer()); });
//   EXPECT_TRUE(platform.shows_row(2, "42"));
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "numdemo/platform.hpp"
#include "numdemo/screen.hpp"

namespace numdemo::testing {

// Thrown by end_process: the program ended with this code.
struct ProgramExit {
  int code;
};

// Thrown by wait_key when the program waits for a key and the script has none left.
struct KeysExhausted {};

class MemoryPlatform : public Platform {
 public:
  // The facts reported to console_start. The display starts blank in the facts' attribute.
  explicit MemoryPlatform(DisplayFacts facts = {});

  // --- The key script, read in order by wait_key ---
  // One key event per byte, scan code 0 (Enter is "\r", ESC "\x1b").
  void type(std::string_view bytes);
  // A special key: character 0 with that scan code (F1 is 59).
  void press_special(std::uint8_t scan_code);
  void push_key(KeyEvent key);
  // The break key, pressed when wait_key reaches this point of the script.
  void break_at_this_point();
  // The break key, pressed now (the console must have started).
  void press_break_now();
  // Script entries not yet read, break points included.
  std::size_t keys_waiting() const { return script_.size(); }

  // --- The display as the last show() left it ---
  int columns() const { return shown_.columns(); }
  int rows() const { return shown_.rows(); }
  // The row's code page 437 bytes, all columns; rows count from 1.
  std::string row(int row) const;
  // The same without trailing blanks.
  std::string row_trimmed(int row) const;
  Cell cell(int column, int row) const;
  // Column and row of the shown cursor.
  std::pair<int, int> cursor() const;
  const Screen& shown() const { return shown_; }

  // --- What else happened ---
  int bells() const { return bells_; }
  int scrolls() const { return scrolls_; }
  int shows() const { return shows_; }
  int discards() const { return discards_; }
  bool taken_over() const { return break_flag_ != nullptr; }
  bool handed_back() const { return handed_back_; }
  std::string standard_output() const { return standard_output_; }
  // The calls in order: "take_over", "show", "bell", "scroll", "discard_keys", "hand_back",
  // "standard_output", "end <code>".
  const std::vector<std::string>& events() const { return events_; }

  // Every shown row numbered, in UTF-8, with the cursor and the counters: for failure messages.
  std::vector<std::string> screen_dump() const;
  std::string screen_dump_text() const;
  // The shown row without trailing blanks equals text (code page 437 bytes); the failure
  // message carries the whole screen.
  ::testing::AssertionResult shows_row(int row, std::string_view text) const;
  ::testing::AssertionResult shows_cursor(int column, int row) const;

  // --- Platform ---
  DisplayFacts display_facts() override { return facts_; }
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
  struct ScriptEntry {
    KeyEvent key;
    bool is_break = false;
  };

  void check_row(int row) const;

  DisplayFacts facts_;
  std::deque<ScriptEntry> script_;
  Screen shown_;
  std::atomic<bool>* break_flag_ = nullptr;
  bool handed_back_ = false;
  int bells_ = 0;
  int scrolls_ = 0;
  int shows_ = 0;
  int discards_ = 0;
  std::string standard_output_;
  std::vector<std::string> events_;
};

// Runs body as a program on the platform, in the frame every program runs (console_start,
// body, end_program(0); a RunTimeError becomes stop_with_error), and returns the exit code that
// ended it. KeysExhausted passes through. Afterwards the program-wide Console is dropped.
int run_on(MemoryPlatform& platform, const std::function<void()>& body);

// Code page 437 bytes in UTF-8 (control codes as their glyphs, 0 as a blank), and back;
// a character outside the code page becomes '?'.
std::string cp437_to_utf8(std::string_view bytes);
std::string utf8_to_cp437(std::string_view text);

}  // namespace numdemo::testing
