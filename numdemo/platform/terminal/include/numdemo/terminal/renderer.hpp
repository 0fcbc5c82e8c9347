// The renderer: makes a terminal show the screen model, writing only what differs from what
// the terminal already shows.
//
// It keeps a shadow copy of the terminal's cells. Each frame it follows the model's cursor with
// the viewport (the part of the model a smaller terminal shows), lets the terminal scroll its
// own contents when the model has scrolled, writes the cells that still differ as code page 437
// glyphs, and leaves the terminal's cursor on the model's cursor. The bytes go into a
// FrameBuffer, which hands them to its sink in one piece.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "numdemo/screen.hpp"
#include "numdemo/terminal/glyph_table.hpp"

namespace numdemo::terminal {

// Where finished frames go: the terminal in a program, a terminal emulator in the tests.
class ByteSink {
 public:
  virtual void send(std::string_view bytes) = 0;

 protected:
  ~ByteSink() = default;
};

// The bytes of a frame, gathered in a buffer sized once (reserve) and sent in one piece.
class FrameBuffer {
 public:
  explicit FrameBuffer(ByteSink& sink) : sink_(sink) {}
  // Allocates room for a frame of this many bytes; a frame that outgrows it goes out in parts.
  void reserve(std::size_t capacity);

  void append(std::string_view bytes);
  void append(char byte) { append(std::string_view(&byte, 1)); }
  // Hands what is held to the sink in one piece and empties the buffer.
  void send();
  std::string_view held() const { return {bytes_.data(), used_}; }

 private:
  ByteSink& sink_;
  std::vector<char> bytes_;
  std::size_t used_ = 0;
};

class Renderer {
 public:
  explicit Renderer(GlyphSet glyphs = GlyphSet::utf8) : glyphs_(glyphs) {}
  // Sends each cell as the table says: the glyphs of the terminal's charset.
  explicit Renderer(const GlyphTable& glyphs) : glyphs_(glyphs) {}

  // A model of this size on a terminal of this size whose contents are unknown: the next frame
  // clears the terminal and paints everything. The shadow is sized here, once.
  void start(int model_columns, int model_rows, int terminal_columns, int terminal_rows);
  // The terminal has a new size; the next frame repaints everything.
  void resize_terminal(int columns, int rows);
  // Something else has drawn on the terminal; the next frame repaints everything.
  void repaint_all() { repaint_all_ = true; }
  // The model has scrolled up by one row since the last frame.
  void note_scroll() { ++pending_scrolls_; }

  // Appends the bytes that make the terminal show the model and its cursor.
  void render(const Screen& model, FrameBuffer& out);

  // The terminal's column of the model's cursor, where the last frame left it.
  int terminal_cursor_column(const Screen& model) const {
    return model.cursor_column() - origin_column_ + 1;
  }

  // The model cell on the terminal's top-left corner, and the viewport's size.
  int viewport_column() const { return origin_column_; }
  int viewport_row() const { return origin_row_; }
  int viewport_columns() const { return view_columns_; }
  int viewport_rows() const { return view_rows_; }

 private:
  void follow_cursor(const Screen& model);
  void paint_blank(FrameBuffer& out);
  bool view_is_blank(const Screen& model) const;
  bool shadow_is_blank() const;
  void erase_stale_tail(const Screen& model, int row, FrameBuffer& out);
  // The code the model holds for a cell of the viewport.
  std::uint8_t model_code(const Screen& model, int column, int row) const {
    return model.cell(origin_column_ + column - 1, origin_row_ + row - 1).character;
  }
  void scroll_contents(int rows, FrameBuffer& out);
  void move_cursor(int column, int row, FrameBuffer& out);
  void put_glyph(int column, int row, std::uint8_t code, FrameBuffer& out);
  std::uint8_t& shadow(int column, int row) {
    return shadow_[static_cast<std::size_t>((row - 1) * model_columns_ + (column - 1))];
  }

  GlyphTable glyphs_;
  int model_columns_ = 0;
  int model_rows_ = 0;
  int terminal_columns_ = 0;
  int terminal_rows_ = 0;
  int view_columns_ = 0;
  int view_rows_ = 0;
  int origin_column_ = 1;
  int origin_row_ = 1;
  // What the terminal shows in the viewport, row by row with the model's row length.
  std::vector<std::uint8_t> shadow_;
  bool repaint_all_ = true;
  int pending_scrolls_ = 0;
  // The terminal's cursor in its own coordinates; 0 when unknown. After a glyph in the last
  // column the column is unknown: terminals differ in where they keep a pending wrap.
  int cursor_column_ = 0;
  int cursor_row_ = 0;
};

}  // namespace numdemo::terminal
