// The command "series VARIANT A" of real6_eval: one evaluation of the e^x demonstrator, as its
// table screen calls it, answered with the series value and the term count the row shows.
#include <string>
#include <string_view>

#include "exp_series/series_methods.hpp"
#include "exp_series/series_variant.hpp"
#include "real6_eval_commands.hpp"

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
  if (variant == nullptr) return Answer::bad_input("unknown variant: " + std::string(arguments[0]));
  const auto x = parse_operand(arguments[1]);
  if (!x) return bad_operand(arguments[1]);
  const exp_series::SeriesResult sum = variant->evaluate(*x);
  return Answer::line(format_value(sum.value) + " " + std::to_string(sum.term_count));
}

}  // namespace real6_eval
