// quadratur.html's answer: one calculation of an integration program, its errors and what the
// page draws of it.
#include <cstdint>
#include <string>
#include <utility>

#include "integration/quadrature_rules.hpp"
#include "numdemo/real6_hex.hpp"
#include "numdemo/real6_text.hpp"
#include "werkstatt/json_text.hpp"
#include "werkstatt/page/page_answers.hpp"
#include "werkstatt/quadrature_view.hpp"
#include "werkstatt/rule_pieces.hpp"
#include "werkstatt/value_texts.hpp"

namespace werkstatt {

namespace {

using integration::QuadratureRules;
using integration::RuleFacts;

// The facts of the rules the answer takes.
constexpr auto titles = QuadratureRules::column([](const RuleFacts& r) { return r.short_title; });
constexpr auto labels_f =
    QuadratureRules::column([](const RuleFacts& r) { return r.texts.label_f; });
constexpr auto labels_g =
    QuadratureRules::column([](const RuleFacts& r) { return r.texts.label_g; });

// The label the program writes before its result for the integrand, without its leading blanks.
std::string program_label(std::size_t rule, Integrand integrand) {
  const std::string_view label = integrand == Integrand::f ? labels_f[rule] : labels_g[rule];
  return std::string(label.substr(label.find_first_not_of(' ')));
}

// "trapezoid, simpson, maclaurin oder rectangle": the rules' names as a German list.
std::string rule_names() {
  const auto& names = integration::rule_names;
  std::string list;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0) list += i + 1 == names.size() ? " oder " : ", ";
    list += names[i];
  }
  return list;
}

// A signed error in scientific form with three digits, for the table.
std::string error_text(double value) {
  return signed_text(exact_value(value));
}

void number_array(JsonText& json, std::string_view name, const std::vector<double>& values) {
  json.key(name).begin_array();
  for (double value : values) json.number(value);
  json.end_array();
}

void result_row(JsonText& json, const std::string& sum, double error, double method,
                double rounding) {
  json.begin_object();
  json.key("sum_text").string(sum);
  json.key("error_text").string(error_text(error));
  json.key("method_text").string(error_text(method));
  json.key("rounding_text").string(error_text(rounding));
  json.end_object();
}

// A whole number in the range of the programs' counts, but 0: decimal digits with an optional
// sign, as an address or the field gives it.
std::optional<std::int16_t> read_count(std::string_view text) {
  std::string_view digits = text;
  const bool negative = digits.starts_with('-');
  if (negative || digits.starts_with('+')) digits.remove_prefix(1);
  if (digits.empty() || digits.size() > 5 ||
      digits.find_first_not_of("0123456789") != digits.npos) {
    return std::nullopt;
  }
  std::int32_t value = 0;
  for (char c : digits) value = value * 10 + (c - '0');
  if (negative) value = -value;
  if (value < -32768 || value > 32767) return std::nullopt;
  return static_cast<std::int16_t>(value);
}

}  // namespace

std::string quadrature_answer(std::string_view rule_name, std::string_view integrand_name,
                              std::string_view n_text, std::string_view curve) {
  const std::optional<std::size_t> rule = integration::rule_named(rule_name);
  if (!rule) {
    return refusal("Die Regel heißt " + rule_names() + ", nicht „" + std::string(rule_name) + "“.");
  }
  if (integrand_name != "f" && integrand_name != "g") {
    return refusal("Die Funktion heißt f oder g, nicht „" + std::string(integrand_name) + "“.");
  }
  const Integrand integrand = integrand_name == "f" ? Integrand::f : Integrand::g;
  const std::optional<std::int16_t> count = read_count(n_text);
  if (!count) {
    return refusal("n ist eine ganze Zahl von −32768 bis 32767, wie die Programme sie lesen; „" +
                   std::string(n_text) + "“ ist keine.");
  }
  const std::int16_t n = *count;
  if (n == 0) {
    return refusal(
        "n = 0 weist das Programm mit einem Piepton ab: eine Schrittweite 1/0 gibt es "
        "nicht.");
  }

  const QuadratureView view = view_quadrature(*rule, integrand, n);

  JsonText json;
  json.begin_object();
  json.key("ok").boolean(true);
  json.key("rule").string(integration::rule_names[*rule]);
  json.key("f").string(integrand_name);
  json.key("n").integer(n);
  json.key("program").string(integration::rule_programs[*rule]);
  json.key("title").string(titles[*rule]);
  json.key("real6").string(numdemo::hex_digits(view.real6));
  json.key("double").number(view.in_double);
  json.key("error").number(view.error);
  json.key("method_error").number(view.method_error);
  json.key("rounding_error").number(view.rounding_error);
  json.key("double_error").number(view.double_error);
  json.key("double_rounding_error").number(view.double_rounding_error);
  json.key("integral_text")
      .string(rounded_text(exact_value(view.integral.hi) + exact_value(view.integral.lo), 20));
  // What the program's screen shows: its label and format_fixed(sum, 9).
  json.key("program_text")
      .string(program_label(*rule, integrand) +
              std::string(numdemo::format_fixed(view.real6, 9).view()));
  json.key("rows").begin_array();
  result_row(json, rounded_text(exact_value(view.real6), 13), view.error, view.method_error,
             view.rounding_error);
  result_row(json, rounded_text(exact_value(view.in_double), 17), view.double_error,
             view.method_error, view.double_rounding_error);
  json.end_array();

  const RuleDrawing drawing = draw_rule(*rule, integrand, n);
  json.key("figure").begin_object();
  json.key("drawn").boolean(n >= 1 && n <= largest_drawn_count);
  json.key("pieces").begin_array();
  for (const Piece& piece : drawing.pieces) {
    json.begin_object();
    json.key("kind").string(piece.kind);
    number_array(json, "points", piece.points);
    json.end_object();
  }
  json.end_array();
  number_array(json, "point_x", drawing.point_x);
  number_array(json, "point_y", drawing.point_y);
  if (curve == "1") {
    number_array(json, "curve_x", drawing.curve_x);
    number_array(json, "curve_y", drawing.curve_y);
  }
  json.end_object();
  json.end_object();
  return json.text();
}

}  // namespace werkstatt
