// The commands of real6_eval on the text forms: the scientific and the fixed form of a value,
// and parse_real of a text given as its bytes in hex.
#include <cstddef>
#include <string>
#include <string_view>

#include "numdemo/real6.hpp"
#include "numdemo/real6_hex.hpp"
#include "numdemo/real6_text.hpp"
#include "real6_eval_commands.hpp"

namespace real6_eval {

namespace {

// The quotes show where the text begins and ends, blanks included; nothing inside is escaped.
std::string quoted(std::string_view text) {
  return '"' + std::string(text) + '"';
}

}  // namespace

Answer answer_sci(Arguments arguments) {
  if (arguments.size() != 2) return wrong_argument_count("sci", 2);
  const auto a = parse_operand(arguments[0]);
  if (!a) return bad_operand(arguments[0]);
  const auto width = parse_int16(arguments[1]);
  if (!width) return Answer::bad_input("not a 16-bit integer: " + echoed(arguments[1]));
  return Answer::line(quoted(numdemo::format_scientific(*a, *width)));
}

Answer answer_fix(Arguments arguments) {
  if (arguments.size() != 2) return wrong_argument_count("fix", 2);
  const auto a = parse_operand(arguments[0]);
  if (!a) return bad_operand(arguments[0]);
  const auto decimals = parse_int16(arguments[1]);
  // The test for nullopt comes first, so that the value is read only if there is one. "-1" fits 16
  // bits but gets the same reason as a word that is no number.
  if (!decimals || *decimals < 0) {
    return Answer::bad_input("not a count of decimals (0 to 32767): " + echoed(arguments[1]));
  }
  return Answer::line(quoted(numdemo::format_fixed(*a, *decimals)));
}

// No argument is the empty text.
Answer answer_parse(Arguments arguments) {
  if (arguments.size() > 1) return wrong_argument_count("parse", 1);
  std::string text;
  if (!arguments.empty()) {
    const std::string_view digits = arguments[0];
    // The loop takes the digits in pairs, so with an odd length digits[i + 1] would read past the
    // end.
    if (digits.size() % 2 != 0) return Answer::bad_input("odd number of hex digits");
    if (digits.size() / 2 > numdemo::Text::capacity) {
      return Answer::bad_input("text longer than 255 bytes");
    }
    for (std::size_t i = 0; i < digits.size(); i += 2) {
      const int high = numdemo::hex_digit_value(digits[i]);
      const int low = numdemo::hex_digit_value(digits[i + 1]);
      if (high < 0 || low < 0) return Answer::bad_input("not hex digits: " + echoed(digits));
      // The first digit is the high half: "3D" gives 3 * 16 + 13 = 61. A byte 00 is kept like any
      // other, as std::string carries its length.
      text += static_cast<char>(high * 16 + low);
    }
  }
  // A text that parse_real cannot read whole is still answered, not refused: the position follows
  // the value, 0 if all was read.
  const numdemo::ParsedReal parsed = numdemo::parse_real(text);
  return Answer::line(format_value(parsed.value) + " " + std::to_string(parsed.position));
}

}  // namespace real6_eval
