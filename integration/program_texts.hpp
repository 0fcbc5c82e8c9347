// The texts of the integration programs, code page 437 byte strings: what every program shows,
// and the shape of what each one's rule (its entry in quadrature_rules.hpp) gives it.
//
// Non-ASCII characters are written as escapes, never as UTF-8: 0x81 is u-umlaut, 0xFB the square
// root sign, 0xFD superscript two. A literal is split right after an escape so that the next
// character cannot be taken as one more hex digit. The static_asserts pin down each text's
// length and its leading blanks, which place it on the 80-column screen.
#pragma once

#include <cstdint>
#include <string_view>

namespace integration {

// The constants by which the programs differ.
struct ProgramTexts {
  std::string_view title;
  std::string_view count_prompt;  // ends in "= ", the number is typed right behind it
  std::string_view label_f;       // written before the result for f
  std::string_view label_g;       // written before the result for g
  // Empty rows between the row of the g result and the closing question: 1 or 2.
  std::int16_t blank_lines_before_question = 1;
};

// Shared by all the programs.
inline constexpr std::string_view intro_line_1 =
    "        Dieses Programm gibt die numerisch berechneten Werte f\x81"
    "r die";
inline constexpr std::string_view intro_line_2 =
    "      Funktionen f(x)=4\xFB"
    "(1-x\xFD"
    ") und g(x)=exp(x)+1 im Intervall [0;1] an";
inline constexpr std::string_view question_again =
    "Wollen Sie eine weitere Berechnung durchf\x81"
    "hren ? (j/n)";

namespace detail {
// A text's place on the 80-column screen: its length and its leading blanks.
constexpr bool has_layout(std::string_view text, std::size_t leading_blanks, std::size_t length) {
  return text.size() == length && text.find_first_not_of(' ') == leading_blanks;
}
}  // namespace detail

static_assert(detail::has_layout(intro_line_1, 8, 68));
static_assert(detail::has_layout(intro_line_2, 6, 70));
static_assert(detail::has_layout(question_again, 0, 54));

}  // namespace integration
