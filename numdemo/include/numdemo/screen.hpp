// The screen model: a grid of code page 437 cells with one attribute each, and the cursor.
#pragma once

#include <cstdint>
#include <vector>

namespace numdemo {

struct Cell {
  std::uint8_t character = ' ';
  std::uint8_t attribute = 0x07;
  friend constexpr bool operator==(Cell, Cell) = default;
};

// Positions count from 1, column first. The grid is sized once, when the console starts.
class Screen {
 public:
  Screen() = default;
  Screen(int columns, int rows, Cell blank)
      : columns_(columns), rows_(rows), cells_(static_cast<std::size_t>(columns * rows), blank) {}

  int columns() const { return columns_; }
  int rows() const { return rows_; }
  const Cell& cell(int column, int row) const { return cells_[index(column, row)]; }
  Cell& cell(int column, int row) { return cells_[index(column, row)]; }

  int cursor_column() const { return cursor_column_; }
  int cursor_row() const { return cursor_row_; }
  void set_cursor(int column, int row) {
    cursor_column_ = column;
    cursor_row_ = row;
  }

 private:
  std::size_t index(int column, int row) const {
    return static_cast<std::size_t>((row - 1) * columns_ + (column - 1));
  }
  int columns_ = 0;
  int rows_ = 0;
  std::vector<Cell> cells_;
  int cursor_column_ = 1;
  int cursor_row_ = 1;
};

}  // namespace numdemo
