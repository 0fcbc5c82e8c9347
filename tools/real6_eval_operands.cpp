// The words of real6_eval's lines: operands, integers, the values of the answers and the reasons
// for bad input that several commands share.
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "numdemo/program_options.hpp"
#include "numdemo/real6.hpp"
#include "numdemo/real6_hex.hpp"
#include "numdemo/real6_text.hpp"
#include "real6_eval_commands.hpp"

namespace real6_eval {

namespace {

// Shared by the whole program: format_value reads it at each call, so set_value_form affects only
// the values formatted after it.
ValueForm value_form = ValueForm::hex;

// An optional sign and 1 or more decimal digits, accumulated as long as the value stays within
// [low, high].
std::optional<std::int64_t> parse_integer(std::string_view word, std::int64_t low,
                                          std::int64_t high) {
  bool negative = false;
  if (!word.empty() && (word[0] == '+' || word[0] == '-')) {
    negative = word[0] == '-';
    word.remove_prefix(1);
  }
  // A lone sign ends here too; without this test "-" would skip the loop and come out as 0.
  if (word.empty()) return std::nullopt;
  std::int64_t value = 0;
  for (char c : word) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
    // Tested after each digit, so that a word of any length stops long before 64 bits overflow.
    // One above high is let through because the lower end lies one further from zero: "-32768"
    // reaches 32768 with high 32767 and is negated to low, while "+32768" fails the range test
    // below.
    if (value > high + 1) return std::nullopt;  // beyond either end of a 32-bit range
  }
  if (negative) value = -value;
  if (value < low || value > high) return std::nullopt;
  return value;
}

}  // namespace

void set_value_form(ValueForm form) {
  value_form = form;
}

std::string format_value(numdemo::Real6 value) {
  if (value_form == ValueForm::decimal) {
    return std::string(numdemo::format_scientific(value, 14).view());
  }
  return numdemo::hex_digits(value);
}

std::optional<numdemo::Real6> parse_operand(std::string_view word) {
  if (word.starts_with('=')) {
    const numdemo::ParsedReal parsed = numdemo::parse_real(word.substr(1));
    // Position 0 means that the whole text was read; with any other position the value is dropped.
    if (parsed.position != 0) return std::nullopt;
    return parsed.value;
  }
  return numdemo::real6_from_hex(word);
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

std::string echoed(std::string_view word) {
  const numdemo::ShownText shown = numdemo::shown_text(word, 80);
  return shown.cut ? shown.text + "..." : shown.text;
}

Answer wrong_argument_count(std::string_view word, std::size_t count) {
  return Answer::bad_input(std::string(word) + " takes " + std::to_string(count) +
                           (count == 1 ? " argument" : " arguments"));
}

std::string run_time_error_line(const numdemo::RunTimeError& error) {
  char text[16];
  // At least three digits, padded with zeros: 5 would give "error 005". snprintf writes no more
  // than the 16 bytes.
  std::snprintf(text, sizeof text, "error %03u", static_cast<unsigned>(error.error_number()));
  return text;
}

Answer bad_operand(std::string_view word) {
  if (word.starts_with('=')) {
    // Parsed a second time, because the nullopt of parse_operand has lost the position. Call this
    // only for a word that parse_operand refused: a good one would be reported as stopping at
    // position 0.
    const numdemo::ParsedReal parsed = numdemo::parse_real(word.substr(1));
    return Answer::bad_input("not a decimal number: " + echoed(word) +
                             " (parse_real stops at position " + std::to_string(parsed.position) +
                             ")");
  }
  return Answer::bad_input("not 12 hex digits: " + echoed(word));
}

}  // namespace real6_eval
