// The command "quad RULE N" of real6_eval: one calculation of an integration program, the step
// h = 1 / real(N) formed as the dialogue forms it. N = 0 answers "error 200", the division's
// error, although the programs refuse that count before they divide.
#include <string>
#include <string_view>

#include "integration/quadrature_rules.hpp"
#include "numdemo/real6.hpp"
#include "real6_eval_commands.hpp"

namespace real6_eval {

namespace {

struct NamedRule {
  std::string_view name;
  integration::QuadratureRule rule;
};

constexpr NamedRule rules[] = {
    {"trapezoid", integration::trapezoid_rule},
    {"simpson", integration::simpson_rule},
    {"maclaurin", integration::maclaurin_rule},
    {"rectangle", integration::rectangle_rule},
};

}  // namespace

Answer answer_quad(Arguments arguments) {
  if (arguments.size() != 2) return wrong_argument_count("quad", 2);
  integration::QuadratureRule rule = nullptr;
  for (const NamedRule& named : rules) {
    if (named.name == arguments[0]) rule = named.rule;
  }
  if (rule == nullptr) return Answer::bad_input("unknown rule: " + echoed(arguments[0]));
  const auto n = parse_int16(arguments[1]);
  if (!n) return Answer::bad_input("not a 16-bit integer: " + echoed(arguments[1]));
  const numdemo::Real6 h = numdemo::real_one / numdemo::real(*n);
  const integration::QuadratureResults results = rule(*n, h);
  return Answer::line(format_value(results.result_f) + " " + format_value(results.result_g));
}

}  // namespace real6_eval
