// The commands of real6_eval and what they share.
//
// Each command is a function from the words after the command word to its answer; the table in
// real6_eval_command_table.hpp names every command, its arguments, its answer and its function.
// A command that stops with a run-time error (a Real6 overflow, say) just lets the RunTimeError
// pass: the tool answers it as "error NNN".
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "numdemo/real6.hpp"
#include "numdemo/run_time_error.hpp"

namespace real6_eval {

// What a command gives for one input line: the lines it answers, without their line ends (one
// line for every command but terms), or for bad input the one line "bad input: <reason>".
struct Answer {
  std::vector<std::string> lines;
  bool bad = false;  // the input line was bad: the tool ends with exit code 1

  static Answer line(std::string text) {
    Answer answer;
    answer.lines.push_back(std::move(text));
    return answer;
  }
  static Answer bad_input(std::string_view reason) {
    Answer answer = line("bad input: " + std::string(reason));
    answer.bad = true;
    return answer;
  }
};

using Arguments = std::span<const std::string_view>;
using Handler = Answer (*)(Arguments arguments);

// An operand: twelve hex digits, either case, as the six bytes in storage order; or "=" and a
// decimal text that parse_real reads whole ("=-50", "=1e1"). nullopt for anything else.
std::optional<numdemo::Real6> parse_operand(std::string_view word);

// How the answers give values: as twelve hex digits, or (option --decimal) in the scientific
// text form of width 14, format_scientific(v, 14), as the exp_series table shows them.
enum class ValueForm { hex, decimal };
void set_value_form(ValueForm form);
// A value of an answer, in the form chosen.
std::string format_value(numdemo::Real6 value);

// A decimal integer, an optional "+" or "-" followed by 1 or more digits, in the range of the
// type; nullopt for anything else.
std::optional<std::int32_t> parse_int32(std::string_view word);
std::optional<std::int16_t> parse_int16(std::string_view word);

// A word of the input line as a reason for bad input shows it: in ASCII, every byte beyond
// printable ASCII as \xHH, a backslash and a quote with a backslash before them, and cut
// after 80 characters ("..."), as the programs show a refused argument; so an answer line
// holds no byte that could drive a terminal.
std::string echoed(std::string_view word);

// "<word> takes <count> arguments": the reason for a wrong number of arguments.
Answer wrong_argument_count(std::string_view word, std::size_t count);

// "error NNN": the answer of an operation that stopped with a run-time error.
std::string run_time_error_line(const numdemo::RunTimeError& error);

// The reason for an operand that does not parse: "not 12 hex digits: <word>", or for an
// operand with "=" the position at which parse_real failed.
Answer bad_operand(std::string_view word);

// The commands' functions, by the file that defines them.
// real6_eval_arithmetic.cpp
Answer answer_add(Arguments arguments);
Answer answer_sub(Arguments arguments);
Answer answer_mul(Arguments arguments);
Answer answer_div(Arguments arguments);
Answer answer_sqr(Arguments arguments);
Answer answer_sqrt(Arguments arguments);
Answer answer_exp(Arguments arguments);
Answer answer_abs(Arguments arguments);
Answer answer_int(Arguments arguments);
Answer answer_cmp(Arguments arguments);
// real6_eval_text.cpp
Answer answer_sci(Arguments arguments);
Answer answer_fix(Arguments arguments);
Answer answer_parse(Arguments arguments);
// real6_eval_explain.cpp
Answer answer_explain(Arguments arguments);
// real6_eval_quad.cpp
Answer answer_quad(Arguments arguments);
// real6_eval_series.cpp
Answer answer_series(Arguments arguments);
Answer answer_terms(Arguments arguments);
// The answer of series: the value, a blank and the term count.
std::string series_line(numdemo::Real6 value, std::int16_t term_count);

}  // namespace real6_eval
