// The command "explain A" of real6_eval: a value taken apart as zahl.html shows it, from the same
// library (werkstatt/number_anatomy.hpp).
#include <string>

#include "numdemo/real6_hex.hpp"
#include "real6_eval_commands.hpp"
#include "werkstatt/number_anatomy.hpp"

namespace real6_eval {

namespace {

std::string hex_or_dash(const std::optional<numdemo::Real6>& value) {
  return value ? numdemo::hex_digits(*value) : "-";
}

}  // namespace

// "HEX EXACT PREV NEXT ULP": the twelve hex digits (also with --decimal: the command is about
// the bytes), the exact value in positional notation, the neighbours below and above ("-" where
// none), and the exact weight of the lowest mantissa bit (for zero the smallest positive value).
Answer answer_explain(Arguments arguments) {
  if (arguments.size() != 1) return wrong_argument_count("explain", 1);
  const auto a = parse_operand(arguments[0]);
  if (!a) return bad_operand(arguments[0]);
  const werkstatt::NumberAnatomy anatomy = werkstatt::take_apart(*a);
  return Answer::line(numdemo::hex_digits(*a) + " " + anatomy.exact + " " +
                      hex_or_dash(anatomy.below) + " " + hex_or_dash(anatomy.above) + " " +
                      anatomy.ulp);
}

}  // namespace real6_eval
