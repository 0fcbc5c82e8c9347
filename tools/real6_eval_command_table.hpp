// Every command of real6_eval, in the one place that names them: the command word, the argument
// synopsis, what it answers and the function that answers it. The tool finds a line's command
// here, --help lists the table as it stands, and a test holds the man page's list of commands
// (doc/man/real6_eval.1.scd) to the same words and synopses.
//
// The argument names: A and B are operands, twelve hex digits (the six bytes in storage order,
// either case, 810000000000 is 1) or "=" and a decimal number that parse_real reads whole
// ("=-50", "=1e1"); N is a decimal integer of 32 bits (16 for quad), W and D are of 16 bits, D
// not negative; H is a text as hex digits, two a byte, at most 255 bytes ("parse" alone is the
// empty text); REGEL is trapezoid, simpson, maclaurin or rectangle, VARIANTE stable or unstable.
// A value in an answer is twelve upper-case hex digits, or with --decimal format_scientific(v, 14);
// a run-time error of the operation answers "error NNN" (200, 205, 207).
#pragma once

#include <string_view>

#include "real6_eval_commands.hpp"

namespace real6_eval {

struct Command {
  std::string_view name;       // the command word
  std::string_view arguments;  // its arguments, the names separated by one blank
  std::string_view answer;     // what it answers, one German line for --help
  Handler handler;
};

inline constexpr Command command_table[] = {
    {"add", "A B", "A + B", answer_add},
    {"sub", "A B", "A - B", answer_sub},
    {"mul", "A B", "A * B", answer_mul},
    {"div", "A B", "A / B", answer_div},
    {"sqr", "A", "A\u00b2", answer_sqr},
    {"sqrt", "A", "Wurzel", answer_sqrt},
    {"exp", "A", "e^A", answer_exp},
    {"abs", "A", "Betrag", answer_abs},
    {"int", "N", "die ganze Zahl N als Real6", answer_int},
    {"cmp", "A B", "-1, 0 oder 1", answer_cmp},
    {"sci", "A W", "Text wissenschaftlich (Breite W)", answer_sci},
    {"fix", "A D", "Text fest (D Stellen)", answer_fix},
    {"parse", "H", "parse_real des Textes mit den Hex-Bytes H", answer_parse},
    {"explain", "A", "Bytes, exakter Wert, Nachbarn, Einheit der letzten Stelle", answer_explain},
    {"quad", "REGEL N", "trapezoid, simpson, maclaurin oder rectangle mit n = N", answer_quad},
    {"series", "VARIANTE A", "stable oder unstable, e^x f\u00fcr x = A", answer_series},
    {"terms", "VARIANTE A", "series Schritt f\u00fcr Schritt, mehrere Zeilen", answer_terms},
};

// Each word names one command.
constexpr bool command_words_are_unique() {
  for (const Command& command : command_table) {
    int count = 0;
    for (const Command& other : command_table) count += other.name == command.name ? 1 : 0;
    if (count != 1) return false;
  }
  return true;
}
static_assert(command_words_are_unique());

// The command of that word, or nullptr.
constexpr const Command* find_command(std::string_view name) {
  for (const Command& command : command_table) {
    if (command.name == name) return &command;
  }
  return nullptr;
}

}  // namespace real6_eval
