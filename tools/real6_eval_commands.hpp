// The commands of real6_eval and what they share.
//
// Each command is a function from the words after the command word to one answer line. A file
// adds commands by defining, at namespace scope,
//
//   const real6_eval::CommandRegistration quad_command{"quad", answer_quad};
//
// and the tool finds them by their word; nothing else needs to know about them. A command
// that stops with a run-time error (a Real6 overflow, say) just lets the RunTimeError pass:
// the tool answers it as "error NNN".
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "numdemo/real6.hpp"

namespace real6_eval {

// What a command gives for one line: the answer line (without its line end), or the reason
// the line is bad input, which the tool answers as "bad input: <reason>".
struct Answer {
  std::string text;
  bool bad = false;

  static Answer line(std::string text) { return {std::move(text), false}; }
  static Answer bad_input(std::string reason) { return {std::move(reason), true}; }
};

using Arguments = std::span<const std::string_view>;
using Command = Answer (*)(Arguments arguments);

// Binds a command word to its function during static initialisation. A word registered twice
// is a programming error: the tool stops at start-up with a message.
class CommandRegistration {
 public:
  CommandRegistration(std::string_view word, Command command);
};

// The function registered for the word, or nullptr.
Command find_command(std::string_view word);

// An operand: twelve hex digits, either case, as the six bytes in storage order; or "=" and a
// decimal text that parse_real reads whole ("=-50", "=1e1"). nullopt for anything else.
std::optional<numdemo::Real6> parse_operand(std::string_view word);

// The six bytes in storage order as twelve upper-case hex digits.
std::string format_operand(numdemo::Real6 value);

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

// "<word> takes <count> arguments": the reason for a wrong number of arguments.
Answer wrong_argument_count(std::string_view word, std::size_t count);

// The reason for an operand that does not parse: "not 12 hex digits: <word>", or for an
// operand with "=" the position at which parse_real failed.
Answer bad_operand(std::string_view word);

}  // namespace real6_eval
