// real6_eval: Real6 from the command line, one answer line for each input line.
//
// Usage: real6_eval [--decimal] < lines       (also --help, --version)
//
// A line is a command word and its arguments, separated by blanks or tabs (a line end of CR LF
// is taken as LF). An operand A or B is either twelve hex digits, the six bytes in storage
// order, either case (810000000000 is 1), or "=" followed by a decimal number that parse_real
// reads whole ("=-50", "=1e1", "=0.1"). N, W and D are decimal integers.
//
//   add A B, sub A B, mul A B, div A B   A + B, A - B, A * B, A / B
//   sqr A, sqrt A, exp A, abs A          real_sqr, real_sqrt, real_exp, |A|
//   int N                                N converted, -2147483648 <= N <= 2147483647
//       answer: the result, a value; or "error NNN" where the operation stops with run-time
//       error NNN (200, 205, 207)
//   cmp A B                              answer: -1, 0 or 1
//   sci A W                              format_scientific(A, W), -32768 <= W <= 32767
//   fix A D                              format_fixed(A, D), 0 <= D <= 32767
//       answer: the text between double quotes
//   parse H                              parse_real of the text whose bytes H gives as hex,
//                                        two digits a byte, at most 255 bytes; "parse" alone
//                                        is the empty text
//       answer: "R P", the value R, a blank, the position P in decimal (0: read whole)
//   quad RULE N                          RULE is trapezoid, simpson, maclaurin or rectangle;
//                                        -32768 <= N <= 32767
//       answer: "F G", result_f and result_g of the rule with n = N and h = 1 / real(N), two
//       values separated by a blank; "error 200" for N = 0, whose step cannot be formed
//   series VARIANT A                     VARIANT is stable or unstable; x = A
//       answer: "S T", the series value S and term_count T in decimal; "error 205" where the
//       terms or the sum leave the Real6 range
//
// A value in an answer is twelve upper-case hex digits, the six bytes in storage order. With
// --decimal it is format_scientific(v, 14) instead, the fourteen characters the exp_series
// table shows (" 3.1415927E+00", "-5.0000000E+01"): the sign or a blank, then eight digits,
// so less exact than the bytes. So "quad trapezoid 10" answers "8246A26DB046 82022DC90F2E",
// or " 3.1045183E+00  2.7197135E+00" with --decimal. The answers of cmp, sci and fix, the
// position of parse and the term count of series do not change.
//
// A line is bad input when it is empty or blank, when its command word is unknown, when a
// command has too few or too many arguments, when an operand is neither twelve hex digits nor
// "=" and a text that parse_real reads whole (a text it refuses, one with a character it does
// not read or a value beyond the Real6 range, as "=1e39"), when an integer is not an optional
// sign followed by decimal digits or lies outside its range (32 bits for N, 16 bits for W, D
// and the N of quad, and D is not negative), when RULE or VARIANT is none of the names above,
// or when H has an odd number of digits, a character that is no hex digit, or more than 255
// bytes. A bad line is answered "bad input: " and the reason, and the tool goes on with the
// next line.
//
// Each answer is flushed at once, so a script can drive the tool line by line. The exit code
// is 0 at the end of the input, or 1 if any line was bad. An unknown option is refused with
// one line on standard error and exit code 2; --help and --version answer on standard output.
//
// The commands quad and series come from their own files through the registry in
// real6_eval_commands.hpp.
#include <array>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "numdemo/program_options.hpp"
#include "numdemo/real6.hpp"
#include "numdemo/real6_hex.hpp"
#include "numdemo/real6_text.hpp"
#include "numdemo/run_time_error.hpp"
#include "real6_eval_commands.hpp"

namespace real6_eval {

namespace {

struct Entry {
  std::string_view word;
  Command command = nullptr;
};

// Filled during static initialisation; a function-local static, so that registrations in other
// files find it constructed whatever the order in which the files are initialised.
std::array<Entry, 32>& registry() {
  static std::array<Entry, 32> entries{};
  return entries;
}

int hex_digit_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// An optional sign and 1 or more decimal digits, accumulated as long as the value stays within
// [low, high].
std::optional<std::int64_t> parse_integer(std::string_view word, std::int64_t low,
                                          std::int64_t high) {
  bool negative = false;
  if (!word.empty() && (word[0] == '+' || word[0] == '-')) {
    negative = word[0] == '-';
    word.remove_prefix(1);
  }
  if (word.empty()) return std::nullopt;
  std::int64_t value = 0;
  for (char c : word) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
    if (value > high + 1) return std::nullopt;  // beyond either end of a 32-bit range
  }
  if (negative) value = -value;
  if (value < low || value > high) return std::nullopt;
  return value;
}

}  // namespace

CommandRegistration::CommandRegistration(std::string_view word, Command command) {
  for (Entry& entry : registry()) {
    if (entry.word == word) {
      std::fprintf(stderr, "real6_eval: command %.*s registered twice\n",
                   static_cast<int>(word.size()), word.data());
      std::abort();
    }
    if (entry.command == nullptr) {
      entry = {word, command};
      return;
    }
  }
  std::fprintf(stderr, "real6_eval: too many commands\n");
  std::abort();
}

Command find_command(std::string_view word) {
  for (const Entry& entry : registry()) {
    if (entry.command != nullptr && entry.word == word) return entry.command;
  }
  return nullptr;
}

namespace {
ValueForm value_form = ValueForm::hex;
}  // namespace

void set_value_form(ValueForm form) {
  value_form = form;
}

std::string format_value(numdemo::Real6 value) {
  if (value_form == ValueForm::decimal) {
    return std::string(numdemo::format_scientific(value, 14).view());
  }
  return format_operand(value);
}

std::optional<numdemo::Real6> parse_operand(std::string_view word) {
  if (word.starts_with('=')) {
    const numdemo::ParsedReal parsed = numdemo::parse_real(word.substr(1));
    if (parsed.position != 0) return std::nullopt;
    return parsed.value;
  }
  if (word.size() != 12) return std::nullopt;
  numdemo::Real6::Bytes bytes{};
  for (std::size_t i = 0; i < 12; ++i) {
    const int digit = hex_digit_value(word[i]);
    if (digit < 0) return std::nullopt;
    bytes[i / 2] = static_cast<std::uint8_t>((bytes[i / 2] << 4) | digit);
  }
  return numdemo::Real6::from_bytes(bytes);
}

std::string format_operand(numdemo::Real6 value) {
  return numdemo::hex_digits(value);
}

std::optional<std::int32_t> parse_int32(std::string_view word) {
  const auto value = parse_integer(word, INT32_MIN, INT32_MAX);
  if (!value) return std::nullopt;
  return static_cast<std::int32_t>(*value);
}

std::optional<std::int16_t> parse_int16(std::string_view word) {
  const auto value = parse_integer(word, INT16_MIN, INT16_MAX);
  if (!value) return std::nullopt;
  return static_cast<std::int16_t>(*value);
}

Answer wrong_argument_count(std::string_view word, std::size_t count) {
  return Answer::bad_input(std::string(word) + " takes " + std::to_string(count) +
                           (count == 1 ? " argument" : " arguments"));
}

Answer bad_operand(std::string_view word) {
  if (word.starts_with('=')) {
    const numdemo::ParsedReal parsed = numdemo::parse_real(word.substr(1));
    return Answer::bad_input("not a decimal number: " + std::string(word) +
                             " (parse_real stops at position " + std::to_string(parsed.position) +
                             ")");
  }
  return Answer::bad_input("not 12 hex digits: " + std::string(word));
}

namespace {

using numdemo::Real6;

// The commands of one operand and one result.
template <Real6 (*operation)(Real6)>
Answer answer_unary(std::string_view word, Arguments arguments) {
  if (arguments.size() != 1) return wrong_argument_count(word, 1);
  const auto a = parse_operand(arguments[0]);
  if (!a) return bad_operand(arguments[0]);
  return Answer::line(format_value(operation(*a)));
}

// The commands of two operands; the result is formatted by the caller's choice.
template <typename Operation>
Answer answer_binary(std::string_view word, Arguments arguments, Operation operation) {
  if (arguments.size() != 2) return wrong_argument_count(word, 2);
  const auto a = parse_operand(arguments[0]);
  if (!a) return bad_operand(arguments[0]);
  const auto b = parse_operand(arguments[1]);
  if (!b) return bad_operand(arguments[1]);
  return Answer::line(operation(*a, *b));
}

Real6 abs_of(Real6 a) {
  return numdemo::real_abs(a);
}
Real6 sqr_of(Real6 a) {
  return numdemo::real_sqr(a);
}

Answer answer_add(Arguments arguments) {
  return answer_binary("add", arguments, [](Real6 a, Real6 b) { return format_value(a + b); });
}
Answer answer_sub(Arguments arguments) {
  return answer_binary("sub", arguments, [](Real6 a, Real6 b) { return format_value(a - b); });
}
Answer answer_mul(Arguments arguments) {
  return answer_binary("mul", arguments, [](Real6 a, Real6 b) { return format_value(a * b); });
}
Answer answer_div(Arguments arguments) {
  return answer_binary("div", arguments, [](Real6 a, Real6 b) { return format_value(a / b); });
}
Answer answer_cmp(Arguments arguments) {
  return answer_binary("cmp", arguments,
                       [](Real6 a, Real6 b) { return std::to_string(numdemo::compare(a, b)); });
}

Answer answer_sqr(Arguments arguments) {
  return answer_unary<sqr_of>("sqr", arguments);
}
Answer answer_sqrt(Arguments arguments) {
  return answer_unary<numdemo::real_sqrt>("sqrt", arguments);
}
Answer answer_exp(Arguments arguments) {
  return answer_unary<numdemo::real_exp>("exp", arguments);
}
Answer answer_abs(Arguments arguments) {
  return answer_unary<abs_of>("abs", arguments);
}

Answer answer_int(Arguments arguments) {
  if (arguments.size() != 1) return wrong_argument_count("int", 1);
  const auto n = parse_int32(arguments[0]);
  if (!n) return Answer::bad_input("not a 32-bit integer: " + std::string(arguments[0]));
  return Answer::line(format_value(numdemo::real(*n)));
}

std::string quoted(std::string_view text) {
  return '"' + std::string(text) + '"';
}

Answer answer_sci(Arguments arguments) {
  if (arguments.size() != 2) return wrong_argument_count("sci", 2);
  const auto a = parse_operand(arguments[0]);
  if (!a) return bad_operand(arguments[0]);
  const auto width = parse_int16(arguments[1]);
  if (!width) return Answer::bad_input("not a 16-bit integer: " + std::string(arguments[1]));
  return Answer::line(quoted(numdemo::format_scientific(*a, *width)));
}

Answer answer_fix(Arguments arguments) {
  if (arguments.size() != 2) return wrong_argument_count("fix", 2);
  const auto a = parse_operand(arguments[0]);
  if (!a) return bad_operand(arguments[0]);
  const auto decimals = parse_int16(arguments[1]);
  if (!decimals || *decimals < 0) {
    return Answer::bad_input("not a count of decimals (0 to 32767): " + std::string(arguments[1]));
  }
  return Answer::line(quoted(numdemo::format_fixed(*a, *decimals)));
}

Answer answer_parse(Arguments arguments) {
  if (arguments.size() > 1) return wrong_argument_count("parse", 1);
  std::string text;
  if (!arguments.empty()) {
    const std::string_view digits = arguments[0];
    if (digits.size() % 2 != 0) return Answer::bad_input("odd number of hex digits");
    if (digits.size() / 2 > numdemo::Text::capacity) {
      return Answer::bad_input("text longer than 255 bytes");
    }
    for (std::size_t i = 0; i < digits.size(); i += 2) {
      const int high = hex_digit_value(digits[i]);
      const int low = hex_digit_value(digits[i + 1]);
      if (high < 0 || low < 0) return Answer::bad_input("not hex digits: " + std::string(digits));
      text += static_cast<char>(high * 16 + low);
    }
  }
  const numdemo::ParsedReal parsed = numdemo::parse_real(text);
  return Answer::line(format_value(parsed.value) + " " + std::to_string(parsed.position));
}

const CommandRegistration add_command{"add", answer_add};
const CommandRegistration sub_command{"sub", answer_sub};
const CommandRegistration mul_command{"mul", answer_mul};
const CommandRegistration div_command{"div", answer_div};
const CommandRegistration cmp_command{"cmp", answer_cmp};
const CommandRegistration sqr_command{"sqr", answer_sqr};
const CommandRegistration sqrt_command{"sqrt", answer_sqrt};
const CommandRegistration exp_command{"exp", answer_exp};
const CommandRegistration abs_command{"abs", answer_abs};
const CommandRegistration int_command{"int", answer_int};
const CommandRegistration sci_command{"sci", answer_sci};
const CommandRegistration fix_command{"fix", answer_fix};
const CommandRegistration parse_command{"parse", answer_parse};

// The words of a line, split at blanks and tabs; a CR at the end belongs to a CR LF line end.
std::vector<std::string_view> split_words(std::string_view line) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    const std::size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

Answer answer_line(std::string_view line) {
  const std::vector<std::string_view> words = split_words(line);
  if (words.empty()) return Answer::bad_input("empty line");
  const Command command = find_command(words[0]);
  if (command == nullptr) return Answer::bad_input("unknown command: " + std::string(words[0]));
  try {
    return command(Arguments(words).subspan(1));
  } catch (const numdemo::RunTimeError& error) {
    char text[16];
    std::snprintf(text, sizeof text, "error %03u", static_cast<unsigned>(error.error_number()));
    return Answer::line(text);
  }
}

}  // namespace

}  // namespace real6_eval

namespace {

constexpr numdemo::OwnOption decimal_option = {
    "--decimal", "Werte als Dezimaltext der Breite 14 statt als Hex-Bytes antworten"};

constexpr numdemo::ProgramDescription description = {
    "real6_eval",
    "Rechnet mit Real6, dem Sechs-Byte-Typ der Demonstratoren: liest je Zeile einen Befehl von\n"
    "der Standardeingabe und antwortet mit genau einer Zeile.\n"
    "\n"
    "Operanden: die sechs Bytes als 12 Hex-Ziffern (810000000000 ist 1) oder \"=\" und eine\n"
    "Dezimalzahl (=-50, =1e1, =0.1).\n"
    "\n"
    "Befehle:\n"
    "  add A B, sub A B, mul A B, div A B   A + B, A - B, A * B, A / B\n"
    "  sqr A, sqrt A, exp A, abs A          A\u00b2, Wurzel, e^A, Betrag\n"
    "  int N                                die ganze Zahl N als Real6\n"
    "  cmp A B                              -1, 0 oder 1\n"
    "  sci A W, fix A D                     Text wissenschaftlich (Breite W) oder fest (D "
    "Stellen)\n"
    "  parse H                              parse_real des Textes mit den Hex-Bytes H\n"
    "  quad REGEL N                         trapezoid, simpson, maclaurin oder rectangle mit n = "
    "N\n"
    "  series VARIANTE A                    stable oder unstable, e^x f\u00fcr x = A\n"
    "\n"
    "Fehler einer Rechnung antworten \"error NNN\", falsche Zeilen \"bad input: ...\".\n"
    "Exit-Code: 0, oder 1, wenn eine Zeile falsch war.\n",
    {&decimal_option, 1},
};

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string_view> options =
      numdemo::handle_program_options(argc, argv, description);
  if (!options.empty()) real6_eval::set_value_form(real6_eval::ValueForm::decimal);

  bool any_bad = false;
  std::string line;
  while (std::getline(std::cin, line)) {
    const real6_eval::Answer answer = real6_eval::answer_line(line);
    if (answer.bad) {
      any_bad = true;
      std::cout << "bad input: " << answer.text << std::endl;
    } else {
      std::cout << answer.text << std::endl;
    }
  }
  return any_bad ? 1 : 0;
}
