// The web platform: the Console's display, keyboard and break key in a web page.
//
// The page draws the cells and reads the keyboard; this side hands it the model and asks it
// for keys through the imports of host_imports.js, each a call on the page's host object. The
// one import that waits, for a key, suspends the program (ASYNCIFY) until the page answers, so
// the programs run unchanged on the page's single thread.
#include <emscripten/emscripten.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "numdemo/platform.hpp"
#include "numdemo/program.hpp"
#include "numdemo/screen.hpp"

extern "C" {
// cells: columns * rows cells of two bytes, code page 437 byte and attribute, row-major.
void numdemo_host_show(const std::uint8_t* cells, int cell_count, int cursor_x, int cursor_y);
void numdemo_host_scrolled_up();
void numdemo_host_ring_bell();
// character | scan code << 8, or -1 when the break key was pressed before or while waiting.
int numdemo_host_wait_key();
void numdemo_host_discard_keys();
// text: bytes, each passed on as one character.
void numdemo_host_write_stdout(const char* text, std::size_t length);
// Tells the page the exit code and never returns: the program stays suspended for good.
void numdemo_host_end(int exit_code);
}

namespace numdemo {

namespace {

// The page's cells are the model's own storage, read in place.
static_assert(sizeof(Cell) == 2 && offsetof(Cell, character) == 0 &&
              offsetof(Cell, attribute) == 1);

class WebPlatform final : public Platform {
 public:
  DisplayFacts display_facts() override { return {}; }  // 80 x 25, cursor (1,1), attribute 0x07

  void take_over(const Screen&, std::atomic<bool>& break_flag) override {
    break_flag_ = &break_flag;
  }

  void scrolled_up() override { numdemo_host_scrolled_up(); }
  void ring_bell() override { numdemo_host_ring_bell(); }

  void show(const Screen& screen) override {
    const auto* cells = reinterpret_cast<const std::uint8_t*>(&screen.cell(1, 1));
    numdemo_host_show(cells, screen.columns() * screen.rows(), screen.cursor_column(),
                      screen.cursor_row());
  }

  std::optional<KeyEvent> wait_key() override {
    if (break_pressed()) return std::nullopt;
    const int key = numdemo_host_wait_key();
    // The page answers -1 for the break key; it counts as pressed even if the page did not
    // say so through numdemo_press_break first.
    if (key < 0) press_break();
    if (break_pressed()) return std::nullopt;
    return KeyEvent{static_cast<std::uint8_t>(key & 0xFF),
                    static_cast<std::uint8_t>((key >> 8) & 0xFF)};
  }

  void discard_keys() override { numdemo_host_discard_keys(); }

  void hand_back() override { break_flag_ = nullptr; }

  void write_standard_output(std::string_view text) override {
    numdemo_host_write_stdout(text.data(), text.size());
  }

  [[noreturn]] void end_process(int exit_code) override {
    numdemo_host_end(exit_code);
    std::abort();  // not reached: the page never resumes an ended program
  }

  // The break key, pressed on the page: the Console acts on it at its next check.
  void press_break() {
    if (break_flag_ != nullptr) break_flag_->store(true);
  }

 private:
  bool break_pressed() const { return break_flag_ != nullptr && break_flag_->load(); }

  std::atomic<bool>* break_flag_ = nullptr;
};

WebPlatform& the_web_platform() {
  static WebPlatform platform;
  return platform;
}

}  // namespace

Platform& program_platform() {
  return the_web_platform();
}

}  // namespace numdemo

// Called by the page when the break key (Ctrl-\ or its button) is pressed.
extern "C" EMSCRIPTEN_KEEPALIVE void numdemo_press_break() {
  numdemo::the_web_platform().press_break();
}
