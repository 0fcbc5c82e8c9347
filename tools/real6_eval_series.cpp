// The commands "series VARIANT A" and "terms VARIANT A" of real6_eval: one evaluation of the e^x
// demonstrator, as its table screen calls it, answered with the series value and the term count
// the row shows; and the same evaluation step by step.
#include <cstddef>
#include <string>
#include <string_view>

#include "exp_series/series_methods.hpp"
#include "exp_series/series_variant.hpp"
#include "numdemo/run_time_error.hpp"
#include "real6_eval_commands.hpp"
#include "werkstatt/series_trace.hpp"

namespace real6_eval {

namespace {

struct NamedVariant {
  std::string_view name;
  const exp_series::SeriesVariant* variant;
};

constexpr NamedVariant variants[] = {
    {"stable", &exp_series::stable_variant},
    {"unstable", &exp_series::unstable_variant},
};

}  // namespace

Answer answer_series(Arguments arguments) {
  if (arguments.size() != 2) return wrong_argument_count("series", 2);
  const exp_series::SeriesVariant* variant = nullptr;
  for (const NamedVariant& named : variants) {
    if (named.name == arguments[0]) variant = named.variant;
  }
  if (variant == nullptr) return Answer::bad_input("unknown variant: " + echoed(arguments[0]));
  const auto x = parse_operand(arguments[1]);
  if (!x) return bad_operand(arguments[1]);
  const exp_series::SeriesResult sum = variant->evaluate(*x);
  return Answer::line(series_line(sum.value, sum.term_count));
}

std::string series_line(numdemo::Real6 value, std::int16_t term_count) {
  return format_value(value) + " " + std::to_string(term_count);
}

// "m M", a line "k TERM SUM" for each pass of the summing loop, a line "sq I VALUE" for each
// squaring, and last the answer of series. The steps are recorded from the same template the
// program runs; the last line is the program's own evaluation. A step that stops with a run-time
// error ends the answer with "error NNN" after the steps taken before it.
Answer answer_terms(Arguments arguments) {
  if (arguments.size() != 2) return wrong_argument_count("terms", 2);
  const auto method = werkstatt::series_method_named(arguments[0]);
  if (!method) return Answer::bad_input("unknown variant: " + echoed(arguments[0]));
  const auto x = parse_operand(arguments[1]);
  if (!x) return bad_operand(arguments[1]);

  werkstatt::SeriesTrace<numdemo::Real6> trace;
  std::string failure;
  try {
    werkstatt::trace_series(*method, *x, trace);
  } catch (const numdemo::RunTimeError& error) {
    failure = run_time_error_line(error);
  }
  Answer answer;
  answer.lines.push_back("m " + std::to_string(trace.halvings.size()));
  for (const auto& step : trace.steps) {
    answer.lines.push_back(std::to_string(step.k) + " " + format_value(step.term) + " " +
                           format_value(step.sum));
  }
  for (std::size_t i = 0; i < trace.squarings.size(); ++i) {
    answer.lines.push_back("sq " + std::to_string(i + 1) + " " + format_value(trace.squarings[i]));
  }
  if (!failure.empty()) {
    answer.lines.push_back(failure);
  } else {
    const exp_series::SeriesResult sum = werkstatt::program_variant(*method).evaluate(*x);
    answer.lines.push_back(series_line(sum.value, sum.term_count));
  }
  return answer;
}

}  // namespace real6_eval
