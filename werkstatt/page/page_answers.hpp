// The answers of the Werkstatt's WebAssembly module to its three pages: each takes the texts of
// an input and gives one JSON text (json_text.hpp), either the page's data with "ok": true, or
// "ok": false and a German "message" that says why the input is refused. The pages draw what
// these give and compute nothing themselves.
#pragma once

#include <string>
#include <string_view>

namespace werkstatt {

// zahl.html. kind "v": a decimal text for parse_real; "hex": twelve hex digits.
std::string number_answer(std::string_view kind, std::string_view text);
// The number of the twelve hex digits with bit `bit` (0 to 47 of the six bytes' word) inverted.
std::string flip_answer(std::string_view hex, std::string_view bit);
// op: add sub mul div sqrt exp; the operands "#" and twelve hex digits, or decimal texts.
std::string arithmetic_answer(std::string_view op, std::string_view a, std::string_view b);

// reihe.html. variant: stable or unstable; x a decimal text within the program's range. The
// steps come without their exact partial sums and correct digits, which the page asks for a
// few rows at a time from series_rows_answer while it fills the table: the rows from..from+count
// of the evaluation series_answer gave last.
std::string series_answer(std::string_view variant, std::string_view x);
std::string series_rows_answer(std::string_view from, std::string_view count);

// quadratur.html. rule: trapezoid simpson maclaurin rectangle; integrand f or g; n an integer
// the programs accept (-32768 to 32767 but 0). The integrand's curve only with curve "1" (the
// page keeps it while the integrand stays).
std::string quadrature_answer(std::string_view rule, std::string_view integrand, std::string_view n,
                              std::string_view curve = "1");

// {"ok": false, "message": ...}
std::string refusal(std::string_view message);

}  // namespace werkstatt
