// The command "quad RULE N" of real6_eval: one calculation of an integration program, the step
// h = 1 / real(N) formed as the dialogue forms it. N = 0 answers "error 200", the division's
// error, although the programs refuse that count before they divide.
#include <optional>
#include <string>
#include <string_view>

#include "integration/quadrature_rules.hpp"
#include "numdemo/real6.hpp"
#include "real6_eval_commands.hpp"

namespace real6_eval {

Answer answer_quad(Arguments arguments) {
  if (arguments.size() != 2) return wrong_argument_count("quad", 2);
  const std::optional<std::size_t> rule = integration::rule_named(arguments[0]);
  if (!rule) return Answer::bad_input("unknown rule: " + echoed(arguments[0]));
  const auto n = parse_int16(arguments[1]);
  if (!n) return Answer::bad_input("not a 16-bit integer: " + echoed(arguments[1]));
  const numdemo::Real6 h = integration::generic::step_width<numdemo::Real6>(*n);
  const integration::QuadratureResults results = integration::program_rule(*rule)(*n, h);
  return Answer::line(format_value(results.result_f) + " " + format_value(results.result_g));
}

}  // namespace real6_eval
