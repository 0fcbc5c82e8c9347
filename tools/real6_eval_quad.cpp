// The command "quad RULE N" of real6_eval: one calculation of an integration program.
//
//   quad RULE N    RULE is trapezoid, simpson, maclaurin or rectangle; -32768 <= N <= 32767
//       answer: result_f and result_g of the rule with n = N and h = 1 / real(N), two values
//       (hex, or the decimal form with --decimal) separated by one blank; "error 200" for
//       N = 0, whose step cannot be formed (the programs refuse that count before they divide)
#include <string>
#include <string_view>

#include "integration/quadrature_rules.hpp"
#include "numdemo/real6.hpp"
#include "real6_eval_commands.hpp"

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

real6_eval::Answer answer_quad(real6_eval::Arguments arguments) {
  if (arguments.size() != 2) return real6_eval::wrong_argument_count("quad", 2);
  integration::QuadratureRule rule = nullptr;
  for (const NamedRule& named : rules) {
    if (named.name == arguments[0]) rule = named.rule;
  }
  if (rule == nullptr) {
    return real6_eval::Answer::bad_input("unknown rule: " + std::string(arguments[0]));
  }
  const auto n = real6_eval::parse_int16(arguments[1]);
  if (!n) {
    return real6_eval::Answer::bad_input("not a 16-bit integer: " + std::string(arguments[1]));
  }
  // The step as the dialogue forms it; a count of 0 lets the division's error pass.
  const numdemo::Real6 h = numdemo::real_one / numdemo::real(*n);
  const integration::QuadratureResults results = rule(*n, h);
  return real6_eval::Answer::line(real6_eval::format_value(results.result_f) + " " +
                                  real6_eval::format_value(results.result_g));
}

const real6_eval::CommandRegistration quad_command{"quad", answer_quad};

}  // namespace
