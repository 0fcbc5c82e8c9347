// quadratur.html's answer: one calculation of an integration program, its errors and what the
// page draws of it.
#include <cstdint>
#include <string>
#include <utility>

#include "integration/quadrature_rules.hpp"
#include "numdemo/integer_conversion.hpp"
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

void number_array(JsonText& json, std::string_view name, const std::vector<double>& values) {
  json.key(name).begin_array();
  for (double value : values) json.number(value);
  json.end_array();
}

// n as the program's read_integer takes it from the typed line: the blanks and control codes
// before the number passed over, the token up to the next of them, whose first 32 characters
// are converted to a 32-bit value and cut to its low 16 bits, the rest of the line passed over.
// none where the program would stop with error 106, or where the line holds no number.
struct TypedCount {
  std::int16_t n = 0;
  std::string note;  // what the program did beyond reading a plain number, or nothing
};

std::optional<TypedCount> read_count(std::string_view line) {
  const auto blank = [](char c) { return static_cast<unsigned char>(c) <= 32; };
  std::size_t start = 0;
  while (start < line.size() && blank(line[start])) ++start;
  std::size_t end = start;
  while (end < line.size() && !blank(line[end])) ++end;
  const std::string_view token = line.substr(start, end - start);
  const std::optional<std::int16_t> n =
      numdemo::convert_integer_token(token.substr(0, numdemo::integer_token_length));
  if (token.empty() || !n) return std::nullopt;

  TypedCount count{*n, ""};
  const std::string plain = std::to_string(*n);
  // n as the page's sentences write it, with the minus sign "−".
  const std::string written = *n < 0 ? "−" + plain.substr(1) : plain;
  std::string_view digits = token;
  const bool negative = digits.starts_with('-');
  if (negative || digits.starts_with('+')) digits.remove_prefix(1);
  while (digits.size() > 1 && digits.front() == '0') digits.remove_prefix(1);
  const std::string as_typed = (negative ? "-" : "") + std::string(digits);
  if (token.find('$') != token.npos) {
    count.note = "„" + std::string(token) + "“ ist hexadezimal: n = " + written + ".";
  } else if (as_typed != plain && !(as_typed == "-0" && plain == "0")) {
    count.note = "Von „" + std::string(token) +
                 "“ behält das Programm die unteren 16 Bit: n = " + written + ".";
  }
  std::string_view rest = line.substr(end);
  while (!rest.empty() && blank(rest.front())) rest.remove_prefix(1);
  while (!rest.empty() && blank(rest.back())) rest.remove_suffix(1);
  if (!rest.empty()) {
    count.note += (count.note.empty() ? "" : " ") + std::string("Den Rest der Zeile („") +
                  std::string(rest) + "“) überliest das Programm.";
  }
  return count;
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
  const std::optional<TypedCount> count = read_count(n_text);
  if (n_text.find_first_not_of(" \t") == n_text.npos) {
    return refusal("n fehlt: eine ganze Zahl, wie die Programme sie lesen.");
  }
  if (!count) {
    return refusal("„" + std::string(n_text) +
                   "“ liest das Programm nicht als ganze Zahl: es bricht mit Laufzeitfehler 106 "
                   "ab.");
  }
  const std::int16_t n = count->n;
  if (n == 0) {
    return refusal(count->note + (count->note.empty() ? "" : " ") +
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
  json.key("input_note").string(count->note);
  json.key("program").string(integration::rule_programs[*rule]);
  json.key("title").string(titles[*rule]);
  json.key("real6").string(numdemo::hex_digits(view.real6));
  json.key("double").number(view.in_double);
  json.key("real6_text").string(rounded_text(exact_value(view.real6), 13));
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

namespace werkstatt {

std::string QuadratureGridAnswers::answer(std::string_view rule_name,
                                          std::string_view integrand_name,
                                          std::string_view from_text, std::string_view points) {
  const std::optional<std::size_t> rule = integration::rule_named(rule_name);
  const std::optional<std::int16_t> from = numdemo::convert_integer_token(from_text);
  const std::optional<std::int16_t> budget = numdemo::convert_integer_token(points);
  if (!rule || (integrand_name != "f" && integrand_name != "g") || !from || *from < 0 || !budget ||
      *budget <= 0) {
    return refusal("Das Raster der Fehler gibt es nur für eine Regel, f oder g, ab einer Zeile.");
  }
  grid_.choose(*rule, integrand_name == "f" ? Integrand::f : Integrand::g);
  grid_.advance(*budget);

  JsonText json;
  json.begin_object();
  json.key("ok").boolean(true);
  json.key("rule").string(integration::rule_names[*rule]);
  json.key("f").string(integrand_name);
  json.key("size").integer(static_cast<std::int64_t>(grid_.size()));
  // Each row from `from` on as [n, method error, Real6's rounding error, double's].
  json.key("rows").begin_array();
  for (std::size_t k = static_cast<std::size_t>(*from); k < grid_.rows_done(); ++k) {
    const GridErrors& row = grid_.rows()[k];
    json.begin_array().integer(row.n).number(row.method_error).number(row.real6_rounding_error);
    json.number(row.double_rounding_error).end_array();
  }
  json.end_array();
  json.key("crossover");
  if (grid_.done()) {
    json.begin_object();
    for (const bool real6 : {true, false}) {
      json.key(real6 ? "real6" : "double");
      const std::optional<std::int16_t> n = grid_.crossover(real6);
      if (n) {
        json.integer(*n);
      } else {
        json.null();
      }
    }
    json.end_object();
  } else {
    json.null();
  }
  json.end_object();
  return json.text();
}

}  // namespace werkstatt
