// The comparison table: one row per entered argument with the series value, the value of
// real_exp, the relative error in per cent and the number of terms.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "exp_series/series_variant.hpp"
#include "numdemo/real6.hpp"
#include "numdemo/text.hpp"

namespace exp_series {

// A table row of the given length: fill characters with a separator in each of the columns 9,
// 27, 45 and 64 that divide x, series value, exact value, relative error and terms.
template <std::size_t Length>
constexpr std::array<char, Length> table_row(char fill, char separator) {
  std::array<char, Length> row{};
  row.fill(fill);
  for (std::size_t column : {9U, 27U, 45U, 64U}) row[column - 1] = separator;
  return row;
}

inline constexpr auto empty_row_chars = table_row<65>(' ', '\xB3');     // 0xB3: vertical bar
inline constexpr auto head_rule_chars = table_row<78>('\xC4', '\xC5');  // horizontal, cross

// The blank row with its separators, written from column 1 before each entry.
inline constexpr std::string_view empty_row{empty_row_chars.data(), empty_row_chars.size()};
// The same row from column 3 on: written where an entry began, it wipes the entry and redraws
// the separators it ran over.
inline constexpr std::string_view blank_entry = empty_row.substr(2);
// The rule under the head, crosses where the separators stand.
inline constexpr std::string_view head_rule{head_rule_chars.data(), head_rule_chars.size()};

static_assert(blank_entry.size() == 63);

// The widths of the scientific texts in a result row: the series value and the exact value
// (columns 12-25 and 30-43), and the relative error in per cent (columns 50-58).
inline constexpr std::int16_t value_width = 14;
inline constexpr std::int16_t error_width = 9;

// The bounds of an accepted argument, both included.
inline constexpr numdemo::Real6 lowest_argument = numdemo::real(-50);
inline constexpr numdemo::Real6 highest_argument = numdemo::real(80);

// Clears the screen, draws the head for the variant and fills one table row per entry until
// the user enters an empty line. Leaves the screen as it is on return.
void comparison_screen(const SeriesVariant& variant);

// Reads entries at the cursor until one is accepted: an empty line, or a text that is a whole
// number between -50 and 80 as converted. A rejected entry is wiped, the bell sounds, and the
// next one is read at the same place. On return line holds the text and x its value (zero for
// the empty line).
void read_argument(numdemo::Text& line, numdemo::Real6& x);

// |e - approximation| * 100 / e, each step rounded on its own in that order.
numdemo::Real6 relative_error_percent(numdemo::Real6 exact, numdemo::Real6 approximation);

}  // namespace exp_series
