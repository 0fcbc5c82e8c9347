#include "exp_series/comparison_screen.hpp"

#include <cstdint>

#include "numdemo/console.hpp"
#include "numdemo/real6_text.hpp"

namespace exp_series {

using numdemo::Real6;
using numdemo::Text;

namespace {

constexpr std::uint8_t vertical_bar = 0xB3;
constexpr std::uint8_t bell = 7;

constexpr std::string_view stars = "***********************************************************";
constexpr std::string_view input_hint =
    "            Eingabe : -50 <= x <= 80 ; Ausstieg mit \"ENTER\"";
static_assert(stars.size() == 59);
static_assert(input_hint.size() == 59);

// Rows 1 to 8; afterwards the cursor stands in column 1 of row 9.
void draw_head(std::string_view title) {
  using numdemo::write_char;
  using numdemo::write_line;
  using numdemo::write_text;

  write_text(title);
  write_line();
  write_text(stars);
  write_line();
  write_text(input_hint);
  write_line();
  write_line();

  write_text("", 8);
  write_char(vertical_bar);
  write_text("N\x84herung: Reihe", 15);  // 0x84: a-umlaut
  write_char(vertical_bar, 3);
  write_text("\"exakter\" Wert", 15);
  write_char(vertical_bar, 3);
  write_text("relativer   ", 15);
  write_char(vertical_bar, 4);
  write_text("n      ", 12);
  write_line();

  write_text("x-Wert", 8);
  write_char(vertical_bar);
  write_text("bis zum n.Glied", 15);
  write_char(vertical_bar, 3);
  write_text("(Rechnerwert)", 15);
  write_char(vertical_bar, 3);
  write_text("Fehler (%)  ", 15);
  write_char(vertical_bar, 4);
  write_text("(Gliederzahl)", 12);
  write_line();

  write_text(head_rule);
  write_line();
  write_text(empty_row);
  write_line();
}

// Back up to column 3 of the empty row just written, where the entry is typed.
void go_to_entry() {
  numdemo::go_to_xy(3, static_cast<std::uint8_t>(numdemo::where_y() - 1));
}

// Fills the row of the entry just read: Enter has left the cursor in column 1 below it.
void write_result_row(Real6 x, Real6 approximation, std::int16_t shown_count) {
  using numdemo::go_to_xy;
  using numdemo::where_y;
  using numdemo::write_real;

  go_to_xy(12, static_cast<std::uint8_t>(where_y() - 1));
  write_real(approximation, value_width);
  const Real6 exact = numdemo::real_exp(x);
  go_to_xy(30, where_y());
  write_real(exact, value_width);
  go_to_xy(50, where_y());
  write_real(relative_error_percent(exact, approximation), error_width);
  go_to_xy(66, where_y());
  numdemo::write_integer(shown_count, 5);
  numdemo::write_line();
}

}  // namespace

Real6 relative_error_percent(Real6 exact, Real6 approximation) {
  return generic::relative_error_percent(exact, approximation);
}

void read_argument(Text& line, Real6& x) {
  const std::uint8_t column = numdemo::where_x();
  const std::uint8_t row = numdemo::where_y();
  for (;;) {
    line = numdemo::read_line();
    const numdemo::ParsedReal parsed = numdemo::parse_real(line);
    x = parsed.value;
    // The empty line fails the conversion with x = 0, which lies within the bounds.
    const bool is_number = parsed.position == 0 || line.empty();
    if (is_number && x >= lowest_argument && x <= highest_argument) return;
    numdemo::go_to_xy(column, row);
    numdemo::write_text(blank_entry);
    numdemo::go_to_xy(column, row);
    numdemo::write_char(bell);
  }
}

void comparison_screen(const SeriesVariant& variant) {
  numdemo::clear_screen();
  draw_head(variant.title);

  Text line;
  Real6 x;
  go_to_entry();
  read_argument(line, x);
  while (!line.empty()) {
    const SeriesResult sum = variant.evaluate(x);
    write_result_row(x, sum.value, sum.term_count);
    // A fresh row for the next entry; once the cursor is on the bottom row, the line end after
    // it scrolls the table up by one row.
    numdemo::write_text(empty_row);
    numdemo::write_line();
    go_to_entry();
    read_argument(line, x);
  }
}

}  // namespace exp_series
