// A terminal emulator in memory (libvterm): the bytes a program writes go in, and the screen
// they paint is read back cell by cell, with the cursor and what the terminal did besides
// painting (bells, rows scrolled off the top, the cursor hidden, answers to queries).
#pragma once

#include <string>
#include <string_view>
#include <utility>

struct VTerm;
struct VTermScreen;

namespace numdemo::testing {

class EmulatedTerminal {
 public:
  // A UTF-8 terminal of the given size, freshly reset, on its main screen only.
  EmulatedTerminal(int columns, int rows);
  ~EmulatedTerminal();
  EmulatedTerminal(const EmulatedTerminal&) = delete;
  EmulatedTerminal& operator=(const EmulatedTerminal&) = delete;

  // Interprets the bytes as a program's output to the terminal.
  void feed(std::string_view bytes);
  void resize(int columns, int rows);

  int columns() const { return columns_; }
  int rows() const { return rows_; }

  // Rows and columns count from 1.
  // The first character of the cell; a blank where nothing was written.
  char32_t character(int column, int row) const;
  // All characters of the cell in UTF-8: " " where nothing was written, nothing for the right
  // half of a wide glyph or a place off the screen.
  std::string cell_text(int column, int row) const;
  std::pair<int, int> cursor() const;  // column, row
  // Every row numbered, between bars, and the cursor: for failure messages.
  std::string dump() const;

  int bells() const { return bells_; }
  bool cursor_visible() const { return cursor_visible_; }
  // Rows that have scrolled off the top of the screen so far.
  int scrolled_off() const { return scrolled_off_; }
  // What the terminal has answered (the reply to a cursor position query, say) since the last
  // call; the program on the terminal is to read it as input.
  std::string take_answers();

 private:
  friend struct EmulatedTerminalCallbacks;

  int columns_;
  int rows_;
  VTerm* vterm_;
  VTermScreen* screen_;
  int bells_ = 0;
  bool cursor_visible_ = true;
  int scrolled_off_ = 0;
  std::string answers_;
};

}  // namespace numdemo::testing
