/*
 * Runs terminal output through libvterm and reads the resulting screen back as UTF-8 text. Bytes
 * enter through feed; while libvterm parses them it calls back into the object, which counts bells
 * and scrolled rows, follows cursor visibility and gathers replies until take_answers fetches
 * them. Cells and the cursor are read on demand from libvterm's own state. Positions count from 1
 * for callers and from 0 in libvterm.
 */
#include "support/vterm_screen.hpp"

#include <vterm.h>

#include <cstddef>
#include <cstdint>

namespace numdemo::testing {

namespace {

// The leading one bits of the first byte give the sequence's length, and each later byte carries
// six bits: U+20AC becomes E2 82 AC.
void append_utf8(std::string& out, std::uint32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

}  // namespace

// libvterm's callbacks, with access to the terminal's counters.
struct EmulatedTerminalCallbacks {
  static EmulatedTerminal& of(void* user) { return *static_cast<EmulatedTerminal*>(user); }
  static int bell(void* user) {
    ++of(user).bells_;
    return 1;
  }
  // libvterm hands over a row as it leaves the top of the screen; only the count is kept, not the
  // cells.
  static int pushed_line(int, const VTermScreenCell*, void* user) {
    ++of(user).scrolled_off_;
    return 1;
  }
  static int property(VTermProp property, VTermValue* value, void* user) {
    if (property == VTERM_PROP_CURSORVISIBLE) of(user).cursor_visible_ = value->boolean != 0;
    return 1;
  }
  static void answer(const char* bytes, std::size_t length, void* user) {
    of(user).answers_.append(bytes, length);
  }
  // Every callback not set here stays null: libvterm 0.3 added sb_clear, and a later version
  // may add more, so the table starts empty and names only the callbacks used.
  static constexpr VTermScreenCallbacks screen = [] {
    VTermScreenCallbacks callbacks{};
    callbacks.settermprop = property;
    callbacks.bell = bell;
    callbacks.sb_pushline = pushed_line;
    return callbacks;
  }();
};

// libvterm keeps this as the callbacks' user pointer, so the object must stay at its address while
// the terminal lives.
EmulatedTerminal::EmulatedTerminal(int columns, int rows)
    : columns_(columns), rows_(rows), vterm_(vterm_new(rows, columns)) {
  vterm_set_utf8(vterm_, 1);
  vterm_output_set_callback(vterm_, &EmulatedTerminalCallbacks::answer, this);
  screen_ = vterm_obtain_screen(vterm_);
  vterm_screen_set_callbacks(screen_, &EmulatedTerminalCallbacks::screen, this);
  // Without an alternate screen every row a program paints stays readable here.
  vterm_screen_enable_altscreen(screen_, 0);
  // The reset follows the callbacks' registration, so that the initial cursor visibility it sets
  // reaches property.
  vterm_screen_reset(screen_, 1);
}

EmulatedTerminal::~EmulatedTerminal() {
  vterm_free(vterm_);
}

void EmulatedTerminal::feed(std::string_view bytes) {
  vterm_input_write(vterm_, bytes.data(), bytes.size());
}

void EmulatedTerminal::resize(int columns, int rows) {
  columns_ = columns;
  rows_ = rows;
  vterm_set_size(vterm_, rows, columns);
}

// Gives only the cell's first code point; combining marks after it appear in cell_text alone.
char32_t EmulatedTerminal::character(int column, int row) const {
  VTermScreenCell cell{};
  vterm_screen_get_cell(screen_, VTermPos{row - 1, column - 1}, &cell);
  return cell.chars[0] == 0 ? U' ' : static_cast<char32_t>(cell.chars[0]);
}

// Empty outside the screen and for the right half of a wide glyph, whose left cell already gave
// the text, so a dumped row holds the glyph once; a blank cell gives a space.
std::string EmulatedTerminal::cell_text(int column, int row) const {
  std::string text;
  if (column < 1 || column > columns_ || row < 1 || row > rows_) return text;
  VTermScreenCell cell{};
  vterm_screen_get_cell(screen_, VTermPos{row - 1, column - 1}, &cell);
  if (cell.chars[0] == 0) return " ";
  if (cell.chars[0] == static_cast<std::uint32_t>(-1)) return text;  // right half of a wide glyph
  for (int i = 0; i < VTERM_MAX_CHARS_PER_CELL && cell.chars[i] != 0; ++i) {
    append_utf8(text, cell.chars[i]);
  }
  return text;
}

std::pair<int, int> EmulatedTerminal::cursor() const {
  VTermPos position{};
  vterm_state_get_cursorpos(vterm_obtain_state(vterm_), &position);
  return {position.col + 1, position.row + 1};
}

// Leaves answers_ empty, so that each reply is handed over once.
std::string EmulatedTerminal::take_answers() {
  return std::exchange(answers_, {});
}

std::string EmulatedTerminal::dump() const {
  std::string text;
  for (int row = 1; row <= rows_; ++row) {
    text += (row < 10 ? " " : "") + std::to_string(row) + " |";
    for (int column = 1; column <= columns_; ++column) text += cell_text(column, row);
    text += "|\n";
  }
  const auto [column, row] = cursor();
  return text + "cursor " + std::to_string(column) + "," + std::to_string(row) + "\n";
}

}  // namespace numdemo::testing
