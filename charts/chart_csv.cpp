/*
 * Turns rows of results that are already computed into CSV text, one string per table. Each table
 * function starts with its header line, adds one line per row in the order given, and returns the
 * whole text; nothing is written to disk here. Every line goes through append_line, which does not
 * compare the fields with the header, so a column added or moved must change in both places.
 * Without rows the result is the header line alone.
 */
#include "charts/chart_csv.hpp"

#include <cstdio>
#include <string_view>

#include "exp_series/comparison_screen.hpp"
#include "integration/integration_dialogue.hpp"
#include "integration/quadrature_rules.hpp"
#include "numdemo/real6_hex.hpp"
#include "numdemo/real6_text.hpp"

namespace charts {

namespace {

// The result is a view into the caller's characters, so they must outlive it. Only spaces are cut,
// and a text of spaces alone becomes empty.
std::string_view trimmed(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

// The fields of one line, joined by commas and ended by LF.
template <typename... Fields>
void append_line(std::string& csv, const Fields&... fields) {
  // Fields are copied as they stand, without quoting, so a comma inside one would start a new
  // column; the headers rely on this, passing all their names as one field. The fold runs left to
  // right, and an empty field still gets its comma: "a", "", "b" gives "a,,b".
  bool first = true;
  (
      [&] {
        if (!first) csv += ',';
        first = false;
        csv += fields;
      }(),
      ...);
  csv += '\n';
}

}  // namespace

std::string double_text(double value) {
  // The longest finite result, such as -1.7976931348623157e+308, takes 24 characters and the
  // ending null, so 32 are enough.
  char text[32];
  std::snprintf(text, sizeof text, "%.17g", value);
  return text;
}

std::string quadrature_csv(const std::vector<QuadratureRow>& rows) {
  std::string csv;
  append_line(csv, quadrature_header);
  for (const QuadratureRow& row : rows) {
    // The text the dialogue writes with write_real(result, result_width, result_decimals).
    const numdemo::Text text = numdemo::format_fixed(row.real6, integration::result_decimals);
    // The integrand is a single character; std::to_string would write its code as a number
    // instead.
    append_line(csv, row.rule, std::string(1, row.integrand), std::to_string(row.n),
                numdemo::hex_digits(row.real6), trimmed(text.view()), double_text(row.value),
                double_text(row.real6_error), double_text(row.double_error),
                double_text(row.split.method_error), double_text(row.split.real6_rounding_error),
                double_text(row.split.double_rounding_error));
  }
  return csv;
}

std::string crossover_csv(const std::vector<CrossoverRow>& rows) {
  std::string csv;
  append_line(csv, crossover_header);
  for (const CrossoverRow& row : rows) {
    char predicted[32];
    std::snprintf(predicted, sizeof predicted, "%.0f", row.predicted_n);
    // measured_n is read only when it holds a value; otherwise the empty text keeps predicted_n in
    // the fifth column.
    append_line(csv, row.rule, std::string(1, row.integrand), row.type,
                row.measured_n ? std::to_string(*row.measured_n) : "", predicted);
  }
  return csv;
}

std::string series_csv(const std::vector<SeriesRow>& rows) {
  std::string csv;
  append_line(csv, series_header);
  for (const SeriesRow& row : rows) {
    // The texts the table row writes with write_real in its fields.
    const numdemo::Text value = numdemo::format_scientific(row.real6, exp_series::value_width);
    // Both texts stay in named locals because trimmed only points into them until append_line has
    // copied the characters.
    const numdemo::Text error =
        numdemo::format_scientific(row.real6_rel_error_percent, exp_series::error_width);
    append_line(csv, row.method, row.x_text, numdemo::hex_digits(row.real6), trimmed(value.view()),
                std::to_string(row.terms), trimmed(error.view()), double_text(row.value),
                double_text(row.double_rel_error_percent), std::to_string(row.double_terms),
                double_text(row.real6_true_rel_error_percent),
                double_text(row.double_true_rel_error_percent),
                double_text(row.real6_cutoff_rel_error_percent),
                double_text(row.double_cutoff_rel_error_percent));
  }
  return csv;
}

std::string cancellation_csv(const std::vector<CancellationRow>& rows) {
  std::string csv;
  append_line(csv, cancellation_header);
  for (const CancellationRow& row : rows) {
    append_line(csv, row.x_text, double_text(row.max_term), double_text(row.exp_x),
                double_text(row.digits_lost));
  }
  return csv;
}

std::string series_terms_csv(const std::vector<SeriesTermRow>& rows) {
  std::string csv;
  append_line(csv, series_terms_header);
  for (const SeriesTermRow& row : rows) {
    // Each flag blanks two neighbouring fields, so exact_sum stays in the eighth column whichever
    // sums have stopped.
    append_line(csv, row.x_text, std::to_string(row.k), double_text(row.term_exact),
                row.has_real6 ? numdemo::hex_digits(row.real6_term) : "",
                row.has_real6 ? numdemo::hex_digits(row.real6_sum) : "",
                row.has_double ? double_text(row.double_term) : "",
                row.has_double ? double_text(row.double_sum) : "", double_text(row.exact_sum));
  }
  return csv;
}

std::string rules_csv() {
  std::string csv;
  append_line(csv, rules_header);
  const auto value = [](integration::Fraction order) {
    // The cast comes before the division so that the quotient keeps its fraction: 3 over 2 gives
    // 1.5, not 1.
    return double_text(static_cast<double>(order.numerator) / order.denominator);
  };
  for (const integration::RuleFacts& rule : integration::quadrature_rules) {
    append_line(csv, rule.name, rule.chart_title, value(rule.order_f), value(rule.order_g));
  }
  return csv;
}

}  // namespace charts
