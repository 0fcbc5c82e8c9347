// The answers of the Werkstatt's WebAssembly module to its three pages: each takes the texts of
// an input and gives one JSON text (json_text.hpp), either the page's data with "ok": true, or
// "ok": false and a German "message" that says why the input is refused. The pages draw what
// these give and compute nothing themselves; web/werkstatt/werkstatt-answers.js describes the
// shape of each answer, and the browser tests hold the answers to it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "werkstatt/error_grid.hpp"
#include "werkstatt/series_view.hpp"

namespace werkstatt {

// zahl.html. kind "v": a decimal text for parse_real; "hex": twelve hex digits.
std::string number_answer(std::string_view kind, std::string_view text);
// The number of the twelve hex digits with bit `bit` (0 to 47 of the six bytes' word) inverted.
std::string flip_answer(std::string_view hex, std::string_view bit);
// op: add sub mul div sqrt exp; the operands "#" and twelve hex digits, or decimal texts.
std::string arithmetic_answer(std::string_view op, std::string_view a, std::string_view b);

// reihe.html's answers, which share the evaluation the last answer gave: the module keeps one.
class SeriesAnswers {
 public:
  // variant: stable or unstable; x a decimal text within the program's range. The steps come
  // without their exact partial sums and correct digits, which the page asks for a few rows at
  // a time from rows() while it fills the table.
  std::string answer(std::string_view variant, std::string_view x);
  // The rows from..from+count of the evaluation answer() gave last.
  std::string rows(std::string_view from, std::string_view count);

 private:
  std::optional<SeriesView> view_;
  std::optional<ExactSeries> exact_;  // as far as the rows have needed it
};

// quadratur.html. rule: a name of integration/quadrature_rules.hpp; integrand f or g; n the line
// typed, which the page reads as the program's read_integer does (every n but 0, a number beyond
// 16 bits cut to its low 16). The integrand's curve only with curve "1" (the page keeps it while
// the integrand stays).
std::string quadrature_answer(std::string_view rule, std::string_view integrand, std::string_view n,
                              std::string_view curve = "1");

// quadratur.html's errors of the rule at every n of the charts' grid (werkstatt/error_grid.hpp),
// a part at a time: the grid of this rule and integrand advanced by up to `points` points, and
// its rows from the row `from` on; where rounding takes over once every row is there.
class QuadratureGridAnswers {
 public:
  std::string answer(std::string_view rule, std::string_view integrand, std::string_view from,
                     std::string_view points);

 private:
  ErrorGrid grid_;
};

// {"ok": false, "message": ...}
std::string refusal(std::string_view message);

}  // namespace werkstatt
