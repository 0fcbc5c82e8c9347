// The commands of real6_eval that compute: the four operations, the square, the root, the
// exponential, the magnitude, the conversion of an integer and the comparison.
#include <string>
#include <string_view>

#include "numdemo/real6.hpp"
#include "real6_eval_commands.hpp"

namespace real6_eval {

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

}  // namespace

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
  if (!n) return Answer::bad_input("not a 32-bit integer: " + echoed(arguments[0]));
  return Answer::line(format_value(numdemo::real(*n)));
}

}  // namespace real6_eval
