// The command "series VARIANT A" of real6_eval: one evaluation of the e^x demonstrator.
//
//   series VARIANT A    VARIANT is stable or unstable; A is x, an operand (twelve hex digits
//       or "=" and a decimal number)
//       answer: the series value (hex, or the decimal form with --decimal), a blank and
//       term_count; an argument whose terms or sum leave the Real6 range answers "error 205"
#include <string>
#include <string_view>

#include "exp_series/series_methods.hpp"
#include "exp_series/series_variant.hpp"
#include "numdemo/real6.hpp"
#include "real6_eval_commands.hpp"

namespace {

struct NamedVariant {
  std::string_view name;
  const exp_series::SeriesVariant* variant;
};

constexpr NamedVariant variants[] = {
    {"stable", &exp_series::stable_variant},
    {"unstable", &exp_series::unstable_variant},
};

real6_eval::Answer answer_series(real6_eval::Arguments arguments) {
  if (arguments.size() != 2) return real6_eval::wrong_argument_count("series", 2);
  const exp_series::SeriesVariant* variant = nullptr;
  for (const NamedVariant& named : variants) {
    if (named.name == arguments[0]) variant = named.variant;
  }
  if (variant == nullptr) {
    return real6_eval::Answer::bad_input("unknown variant: " + std::string(arguments[0]));
  }
  const auto x = real6_eval::parse_operand(arguments[1]);
  if (!x) return real6_eval::bad_operand(arguments[1]);
  const numdemo::Real6 sum = variant->evaluate(*x);
  return real6_eval::Answer::line(real6_eval::format_value(sum) + " " +
                                  std::to_string(exp_series::term_count));
}

const real6_eval::CommandRegistration series_command{"series", answer_series};

}  // namespace
