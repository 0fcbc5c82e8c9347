// The renderer's frame: follow the cursor, scroll, write the differences, place the cursor.
#include "numdemo/terminal/renderer.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdlib>

namespace numdemo::terminal {

namespace {

constexpr std::uint8_t blank = ' ';

// A short control sequence, built before it is known whether it is the cheapest.
class Sequence {
 public:
  void add(std::string_view bytes) {
    for (char c : bytes) add(c);
  }
  void add(char c) {
    if (length_ < bytes_.size()) bytes_[length_++] = c;
  }
  void add_number(int value) {
    const auto result =
        std::to_chars(bytes_.data() + length_, bytes_.data() + bytes_.size(), value);
    length_ = static_cast<std::size_t>(result.ptr - bytes_.data());
  }
  // CSI n <final>, with n left out where it is 1.
  void add_csi(int count, char final_byte) {
    add("\033[");
    if (count != 1) add_number(count);
    add(final_byte);
  }
  std::size_t size() const { return length_; }
  std::string_view view() const { return {bytes_.data(), length_}; }

 private:
  std::array<char, 48> bytes_{};
  std::size_t length_ = 0;
};

}  // namespace

void Renderer::start(int model_columns, int model_rows, int terminal_columns, int terminal_rows) {
  model_columns_ = model_columns;
  model_rows_ = model_rows;
  shadow_.assign(static_cast<std::size_t>(model_columns * model_rows), blank);
  origin_column_ = 1;
  origin_row_ = 1;
  resize_terminal(terminal_columns, terminal_rows);
}

void Renderer::resize_terminal(int columns, int rows) {
  terminal_columns_ = columns;
  terminal_rows_ = rows;
  view_columns_ = std::min(columns, model_columns_);
  view_rows_ = std::min(rows, model_rows_);
  repaint_all_ = true;
}

void Renderer::follow_cursor(const Screen& model) {
  // The viewport moves as little as it must to hold the cursor, and never beyond the model.
  origin_column_ = std::clamp(origin_column_, 1, model_columns_ - view_columns_ + 1);
  origin_row_ = std::clamp(origin_row_, 1, model_rows_ - view_rows_ + 1);
  const int column = model.cursor_column();
  const int row = model.cursor_row();
  if (column < origin_column_) origin_column_ = column;
  if (column > origin_column_ + view_columns_ - 1) origin_column_ = column - view_columns_ + 1;
  if (row < origin_row_) origin_row_ = row;
  if (row > origin_row_ + view_rows_ - 1) origin_row_ = row - view_rows_ + 1;
}

void Renderer::render(const Screen& model, FrameBuffer& out) {
  const int previous_origin_row = origin_row_;
  follow_cursor(model);

  if (repaint_all_) {
    paint_blank(out);
  } else {
    // Rows the shown contents must move up: the model's own scrolls and the viewport's moves.
    const int shift = pending_scrolls_ + (origin_row_ - previous_origin_row);
    // The terminal's scrolling moves its whole screen, so it serves only when the viewport
    // fills the terminal's height; otherwise the cells are simply written anew.
    if (shift != 0 && std::abs(shift) < view_rows_ && view_rows_ == terminal_rows_) {
      scroll_contents(shift, out);
    }
  }
  pending_scrolls_ = 0;

  if (!repaint_all_ && view_is_blank(model) && !shadow_is_blank()) paint_blank(out);

  for (int row = 1; row <= view_rows_; ++row) {
    erase_stale_tail(model, row, out);
    for (int column = 1; column <= view_columns_; ++column) {
      const std::uint8_t code = model_code(model, column, row);
      if (shadow(column, row) != code) put_glyph(column, row, code, out);
    }
  }
  move_cursor(model.cursor_column() - origin_column_ + 1, model.cursor_row() - origin_row_ + 1,
              out);
}

bool Renderer::view_is_blank(const Screen& model) const {
  for (int row = 1; row <= view_rows_; ++row) {
    for (int column = 1; column <= view_columns_; ++column) {
      if (model_code(model, column, row) != blank) return false;
    }
  }
  return true;
}

bool Renderer::shadow_is_blank() const {
  return std::all_of(shadow_.begin(), shadow_.end(), [](std::uint8_t c) { return c == blank; });
}

void Renderer::erase_stale_tail(const Screen& model, int row, FrameBuffer& out) {
  // Where the model's row is blank to its end but the terminal still shows text there, one
  // erase to the end of the line is cheaper than writing each blank.
  int tail = view_columns_ + 1;
  while (tail > 1 && model_code(model, tail - 1, row) == blank) --tail;
  int stale = 0;
  for (int column = tail; column <= view_columns_; ++column) {
    if (shadow(column, row) != blank) ++stale;
  }
  constexpr int erase_pays_off = 4;  // CSI K and a short move against writing blanks
  if (stale < erase_pays_off) return;
  move_cursor(tail, row, out);
  out.append("\033[K");
  for (int column = tail; column <= view_columns_; ++column) shadow(column, row) = blank;
}

void Renderer::paint_blank(FrameBuffer& out) {
  out.append("\033[H\033[2J");
  std::fill(shadow_.begin(), shadow_.end(), blank);
  cursor_column_ = 1;
  cursor_row_ = 1;
  repaint_all_ = false;
}

void Renderer::scroll_contents(int rows, FrameBuffer& out) {
  const int column = cursor_column_ != 0 ? cursor_column_ : 1;
  if (rows > 0) {
    // A line feed on the bottom row scrolls the screen up and leaves a blank row.
    move_cursor(column, terminal_rows_, out);
    for (int i = 0; i < rows; ++i) out.append('\n');
    for (int row = 1; row <= view_rows_; ++row) {
      for (int c = 1; c <= view_columns_; ++c) {
        shadow(c, row) = row + rows <= view_rows_ ? shadow(c, row + rows) : blank;
      }
    }
  } else {
    // A reverse index on the top row scrolls the screen down.
    move_cursor(column, 1, out);
    for (int i = 0; i < -rows; ++i) out.append("\033M");
    for (int row = view_rows_; row >= 1; --row) {
      for (int c = 1; c <= view_columns_; ++c) {
        shadow(c, row) = row + rows >= 1 ? shadow(c, row + rows) : blank;
      }
    }
  }
}

void Renderer::put_glyph(int column, int row, std::uint8_t code, FrameBuffer& out) {
  move_cursor(column, row, out);
  out.append(glyphs_[code]);
  shadow(column, row) = code;
  cursor_row_ = row;
  cursor_column_ = column < terminal_columns_ ? column + 1 : 0;
}

void Renderer::move_cursor(int column, int row, FrameBuffer& out) {
  if (cursor_row_ == row && cursor_column_ == column) return;

  // Absolute: CSI row ; column H, with the parts that are 1 left out.
  Sequence absolute;
  absolute.add("\033[");
  if (row != 1 || column != 1) absolute.add_number(row);
  if (column != 1) {
    absolute.add(';');
    absolute.add_number(column);
  }
  absolute.add('H');

  // Relative, from a known row: CR where the column is unknown, then the row, then the column.
  Sequence relative;
  bool relative_possible = cursor_row_ != 0;
  if (relative_possible) {
    int from_column = cursor_column_;
    if (from_column == 0) {
      relative.add('\r');
      from_column = 1;
    }
    const int rows_down = row - cursor_row_;
    if (rows_down == 1) {
      relative.add('\n');  // never on the bottom row, where it would scroll
    } else if (rows_down > 0) {
      relative.add_csi(rows_down, 'B');
    } else if (rows_down < 0) {
      relative.add_csi(-rows_down, 'A');
    }
    const int columns_right = column - from_column;
    if (columns_right != 0 && column == 1) {
      relative.add('\r');
    } else if (columns_right < 0 && columns_right >= -3) {
      for (int i = columns_right; i < 0; ++i) relative.add('\b');
    } else if (columns_right < 0) {
      relative.add_csi(-columns_right, 'D');
    } else if (columns_right > 0) {
      // Over a few cells it may be cheaper to write again what they already show.
      Sequence forward;
      forward.add_csi(columns_right, 'C');
      Sequence rewrite;
      for (int c = from_column; c < column && rewrite.size() < forward.size(); ++c) {
        rewrite.add(glyphs_[shadow(c, row)]);
      }
      const bool rewrite_shorter = columns_right <= 3 && rewrite.size() < forward.size();
      relative.add(rewrite_shorter ? rewrite.view() : forward.view());
    }
  }

  out.append(relative_possible && relative.size() <= absolute.size() ? relative.view()
                                                                     : absolute.view());
  cursor_column_ = column;
  cursor_row_ = row;
}

}  // namespace numdemo::terminal
