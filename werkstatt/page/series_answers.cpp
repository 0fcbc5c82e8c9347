// reihe.html's answer: one evaluation of exp_series step by step, with the chart's coordinates.
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <utility>

#include "exp_series/comparison_screen.hpp"
#include "numdemo/real6_hex.hpp"
#include "numdemo/real6_text.hpp"
#include "reference/decimal_text.hpp"
#include "werkstatt/json_text.hpp"
#include "werkstatt/number_input.hpp"
#include "werkstatt/page/page_answers.hpp"
#include "werkstatt/series_errors.hpp"
#include "werkstatt/value_texts.hpp"

namespace werkstatt {

namespace {

using numdemo::Real6;
using reference::Dyadic;

// log10(2^40) and log10(2^53): the decimal digits of each format's mantissa.
constexpr double real6_digits = 12.041199826559248;
constexpr double double_digits = 15.954589770191003;

std::string real6_text(Real6 value) {
  return rounded_text(exact_value(value), 13);
}

std::string double_text(double value) {
  return rounded_text(exact_value(value), 17);
}

// The correct digits of a value against a non-zero exact one: -log10 of the relative error,
// rounded down; "exakt" for none.
void correct_digits(JsonText& json, const Dyadic& value, const Dyadic& exact) {
  const double relative = relative_difference(value, exact);
  if (relative == 0) {
    json.string("exakt");
  } else {
    json.integer(std::max(0, static_cast<int>(std::floor(-std::log10(relative)))));
  }
}

// The quotient is rounded to the exact value's own precision before its three digits are taken:
// they are those of the exact quotient unless it lies within a part in 2^250 or so of a rounding
// boundary, and it spares reducing a fraction of several hundred bits to lowest terms, which
// took most of the answer's time for the squarings.
std::string relative_error_text(const Dyadic& value, const reference::BigFloat& exact) {
  const reference::BigFloat difference(value - exact.value(), exact.precision());
  return signed_text((difference / exact).to_rational());
}

void write_halvings(JsonText& json, const SeriesView& view) {
  json.key("halvings").begin_array();
  for (std::size_t i = 0; i < view.real6.halvings.size(); ++i) {
    const Real6 y = view.real6.halvings[i];
    json.begin_object();
    json.key("i").integer(static_cast<std::int64_t>(i + 1));
    json.key("hex").string(numdemo::hex_digits(y));
    json.key("text").string(real6_text(y));
    json.end_object();
  }
  json.end_array();
}

// The passes of the summing loop in both formats, as many rows as the longer one took; the exact
// partial sums and the correct digits come row by row from SeriesAnswers::rows.
void write_steps(JsonText& json, const SeriesView& view) {
  const auto& steps = view.real6.steps;
  const auto& double_steps = view.in_double.steps;
  json.key("steps").begin_array();
  for (std::size_t i = 0; i < std::max(steps.size(), double_steps.size()); ++i) {
    json.begin_object();
    json.key("k").integer(static_cast<std::int64_t>(i + 1));
    // Each format's values as doubles (a Real6 is one exactly), which the page writes out.
    if (i < steps.size()) {
      json.key("term").string(numdemo::hex_digits(steps[i].term));
      json.key("sum").string(numdemo::hex_digits(steps[i].sum));
      json.key("term_value").number(to_double(steps[i].term));
      json.key("sum_value").number(to_double(steps[i].sum));
    } else {
      json.key("term").null();
      json.key("sum").null();
    }
    if (i < double_steps.size()) {
      json.key("dterm").number(double_steps[i].term);
      json.key("dsum").number(double_steps[i].sum);
    }
    json.end_object();
  }
  json.end_array();
}

// Each squaring of the stable method with its relative error against the exact power of e.
void write_squarings(JsonText& json, const SeriesView& view) {
  json.key("squarings").begin_array();
  for (std::size_t i = 0; i < view.real6.squarings.size(); ++i) {
    const reference::BigFloat& truth = view.exact_squarings[i];
    json.begin_object();
    json.key("i").integer(static_cast<std::int64_t>(i + 1));
    json.key("hex").string(numdemo::hex_digits(view.real6.squarings[i]));
    json.key("text").string(real6_text(view.real6.squarings[i]));
    json.key("rel_error_text")
        .string(relative_error_text(Dyadic::from_real6(view.real6.squarings[i]), truth));
    if (i < view.in_double.squarings.size()) {
      json.key("double_text").string(double_text(view.in_double.squarings[i]));
      json.key("double_rel_error_text")
          .string(relative_error_text(Dyadic::from_double(view.in_double.squarings[i]), truth));
    }
    json.end_object();
  }
  json.end_array();
}

// The result, what the program's table row shows of it, and the values the page's sentences are
// made of.
void write_result(JsonText& json, const SeriesView& view) {
  const Real6 result = view.real6.result.value;
  json.key("result").string(numdemo::hex_digits(result));
  json.key("count").integer(view.real6.result.term_count);
  json.key("digits_lost").number(view.digits_lost);
  json.key("largest_k").integer(static_cast<std::int64_t>(view.largest_term + 1));

  const Real6 program_exact = numdemo::real_exp(view.x);
  json.key("table").begin_object();
  json.key("value").string(numdemo::format_scientific(result, exp_series::value_width).view());
  json.key("exact").string(
      numdemo::format_scientific(program_exact, exp_series::value_width).view());
  json.key("error").string(
      numdemo::format_scientific(exp_series::relative_error_percent(program_exact, result),
                                 exp_series::error_width)
          .view());
  json.end_object();

  const double double_result = view.in_double.result.value;
  json.key("x_real6_text").string(real6_text(view.x));
  json.key("true_text").string(rounded_text(view.exact_exp.to_rational(), 20));
  json.key("real6_rel_error_text")
      .string(relative_error_text(Dyadic::from_real6(result), view.exact_exp));
  json.key("double_text").string(double_text(double_result));
  json.key("double_count").integer(view.in_double.result.term_count);
  json.key("last_term_text").string(real6_text(numdemo::real_abs(view.real6.steps.back().term)));
  json.key("digits").begin_object();
  json.key("real6").number(real6_digits);
  json.key("double").number(double_digits);
  json.end_object();
}

// Each format's error against e^x and its two parts, and which of them rules.
void write_errors(JsonText& json, const SeriesErrors& errors) {
  json.key("errors").begin_object();
  for (const auto& [name, error] :
       {std::pair<std::string_view, const ErrorSplit&>{"real6", errors.real6},
        {"double", errors.in_double}}) {
    json.key(name).begin_object();
    json.key("total").number(error.total);
    json.key("cutoff").number(error.cutoff);
    json.key("rounding").number(error.rounding);
    json.key("without_rounding").number(error.without_rounding);
    json.key("cause").string(error.cutoff_rules ? "cutoff" : "rounding");
    json.key("cancellation").boolean(error.cancellation);
    json.end_object();
  }
  json.end_object();
}

// The chart's levels as log10: the sum, the rounding of the largest term in each format, and
// for the direct sum the partial sum without rounding where it lies visibly off e^x (by more
// than a tenth), so that the chart shows what the cut-off alone leaves.
void write_chart(JsonText& json, const SeriesView& view, const SeriesErrors& errors) {
  json.key("chart").begin_object();
  const double summed = std::log10(view.summed_exp.to_double());
  json.key("sum_level").number(summed);
  json.key("sum_level_text").string(rounded_text(view.summed_exp.to_rational(), 3));
  json.key("real6_level").number(summed + view.digits_lost - real6_digits);
  json.key("double_level").number(summed + view.digits_lost - double_digits);
  json.key("cutoff_level");
  const double cut_off = 1 + errors.real6.cutoff;  // S_n / e^x
  if (view.method == SeriesMethod::unstable && std::fabs(errors.real6.cutoff) > 0.1 &&
      cut_off != 0) {
    json.number(summed + std::log10(std::fabs(cut_off)));
  } else {
    json.null();
  }
  json.end_object();
}

// A count of rows as the page writes it: decimal digits, anything else 0.
std::size_t row_number(std::string_view text) {
  std::size_t value = 0;
  for (char c : text)
    value = c >= '0' && c <= '9' ? value * 10 + static_cast<std::size_t>(c - '0') : 0;
  return value;
}

}  // namespace

std::string SeriesAnswers::answer(std::string_view variant, std::string_view x_text) {
  const std::optional<SeriesMethod> method = series_method_named(variant);
  if (!method) {
    return refusal("Das Verfahren heißt stable oder unstable, nicht „" + std::string(variant) +
                   "“.");
  }
  const ReadValue read = read_decimal(x_text);
  if (!read.value) return refusal(read.refusal);
  const Real6 x = *read.value;
  if (x < exp_series::lowest_argument || x > exp_series::highest_argument) {
    return refusal("exp_series nimmt nur −50 ≤ x ≤ 80; " + std::string(x_text) +
                   " weist es mit einem Piepton ab.");
  }
  view_ = view_series(*method, x);
  exact_.emplace(view_->summed);
  const SeriesView& view = *view_;

  JsonText json;
  json.begin_object();
  json.key("ok").boolean(true);
  json.key("variant").string(series_method_name(*method));
  json.key("x").string(numdemo::hex_digits(x));
  json.key("x_input").string(x_text);
  json.key("x_text").string(reference::exact_decimal(Dyadic::from_real6(x)));
  write_halvings(json, view);
  write_steps(json, view);
  write_squarings(json, view);
  write_result(json, view);
  const SeriesErrors errors = split_errors(view);
  write_errors(json, errors);
  write_chart(json, view, errors);
  json.end_object();
  return json.text();
}

std::string SeriesAnswers::rows(std::string_view from_text, std::string_view count_text) {
  if (!view_) return refusal("Noch keine Reihe berechnet.");
  const SeriesView& view = *view_;
  const std::size_t rows = std::max(view.real6.steps.size(), view.in_double.steps.size());
  const std::size_t from = std::min(row_number(from_text), rows);
  const std::size_t to = std::min(rows, from + row_number(count_text));
  JsonText json;
  json.begin_object();
  json.key("ok").boolean(true);
  json.key("rows").begin_array();
  for (std::size_t i = from; i < to; ++i) {
    const reference::BigFloat& sum = exact_->sum(i + 1);
    const Dyadic& exact_sum = sum.value();
    json.begin_object();
    json.key("k").integer(static_cast<std::int64_t>(i + 1));
    json.key("exact_text").string(rounded_text(sum.to_rational(), 20));
    if (i < view.real6.steps.size()) {
      json.key("sum_good");
      correct_digits(json, Dyadic::from_real6(view.real6.steps[i].sum), exact_sum);
    }
    if (i < view.in_double.steps.size()) {
      json.key("dsum_good");
      correct_digits(json, Dyadic::from_double(view.in_double.steps[i].sum), exact_sum);
    }
    json.end_object();
  }
  json.end_array();
  json.end_object();
  return json.text();
}

}  // namespace werkstatt
