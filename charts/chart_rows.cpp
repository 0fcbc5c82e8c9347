/*
 * Runs the quadrature rules and series methods in Real6 and in double side by side and lays the
 * results out as rows. The Real6 argument of a series is parsed from its text, the double one is
 * formed from its halves. The exact columns leave here at zero, and crossover_rows needs rows
 * whose splits have been filled in since. Text that does not parse, halvings that differ between
 * the types or terms that do not add up throw std::logic_error instead of giving rows.
 */
#include "charts/chart_rows.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

#include "charts/crossover.hpp"
#include "charts/double_operations.hpp"
#include "exp_series/comparison_screen.hpp"
#include "exp_series/series_method_templates.hpp"
#include "exp_series/series_methods.hpp"
#include "exp_series/series_variant.hpp"
#include "integration/quadrature_rules.hpp"
#include "numdemo/real6_text.hpp"

namespace charts {

namespace {

using numdemo::Real6;

// pi and e as hi + lo, the two doubles nearest them in turn.
constexpr double pi_hi = 0x1.921fb54442d18p+1;
constexpr double pi_lo = 0x1.1a62633145c07p-53;
constexpr double e_hi = 0x1.5bf0a8b145769p+1;
constexpr double e_lo = 0x1.4d57ee2b1013ap-53;

// Both function pointers of an entry must stand for the same method, since their results share one
// row.
struct Method {
  std::string_view name;
  const exp_series::SeriesVariant* variant;  // what the table screen calls
  exp_series::generic::SeriesResult<double> (*in_double)(double x);
  bool halves_argument;  // halves x and squares the sum back
};

const Method methods[] = {
    {"stable", &exp_series::stable_variant, exp_series::generic::exp_series_stable<double>, true},
    {"unstable", &exp_series::unstable_variant, exp_series::generic::exp_series_unstable<double>,
     false},
};

// The sign is written apart from the magnitude because -1 / 2 is 0 in whole numbers and would lose
// it: halves = -1 gives "-0.5", -99 gives "-49.5", -100 gives "-50".
std::string argument_text(std::int32_t halves) {
  const std::int32_t magnitude = std::abs(halves);
  std::string text = halves < 0 ? "-" : "";
  text += std::to_string(magnitude / 2);
  if (magnitude % 2 != 0) text += ".5";
  return text;
}

// The argument as the table screen reads it from the typed text.
Real6 parsed_argument(const SeriesArgument& argument) {
  // A nonzero position counts as a failed parse; the value is used only when it is 0.
  const numdemo::ParsedReal parsed = numdemo::parse_real(argument.text);
  if (parsed.position != 0) throw std::logic_error("not a number: " + argument.text);
  return parsed.value;
}

// The halvings of the stable method, the program's in Real6; the double instance must halve as
// often, since halving is exact in both types.
std::int16_t halvings_of(Real6 x, double x_double) {
  // One halvings column serves both types, and the exact cut-off columns are computed from it, so
  // a differing count has to stop the run.
  const std::int16_t halvings = exp_series::halve_to_unit_range(x).halvings;
  if (exp_series::generic::halve_to_unit_range(x_double).halvings != halvings) {
    throw std::logic_error("Real6 and double halve differently");
  }
  return halvings;
}

}  // namespace

std::vector<SeriesArgument> series_arguments() {
  std::vector<SeriesArgument> arguments;
  for (std::int32_t halves = -100; halves <= 160; ++halves) {
    arguments.push_back({argument_text(halves), halves});
  }
  return arguments;
}

double exact_double(Real6 value) {
  if (value.is_zero()) return 0.0;
  // The mantissa enters as a whole number of 40 bits, so the 168 also takes back the 39 places
  // below its leading bit: mantissa 2^39 with exponent 129 gives 2^39 * 2^-39 = 1.
  const double magnitude =
      std::ldexp(static_cast<double>(value.mantissa()), static_cast<int>(value.exponent()) - 168);
  return value.sign() ? -magnitude : magnitude;
}

double error_against_pi(double value) {
  // The order of the subtractions matters: pi_hi + pi_lo formed first would round back to pi_hi
  // and drop the low part. For value = pi_hi the result is pi_lo, about 1.2e-16, and not 0.
  return std::fabs((value - pi_hi) - pi_lo);
}

double error_against_e(double value) {
  return std::fabs((value - e_hi) - e_lo);
}

std::vector<QuadratureRow> quadrature_rows() {
  const std::vector<std::int16_t> counts = quadrature_counts();
  std::vector<QuadratureRow> rows;
  for (std::size_t rule = 0; rule < integration::quadrature_rules.size(); ++rule) {
    const std::string_view name = integration::quadrature_rules[rule].name;
    std::vector<integration::QuadratureResults> real6_results;
    std::vector<integration::QuadraturePair<double>> double_results;
    // One call gives the sums of both integrands, so the results for all n are kept first and then
    // written out as two runs of rows, f before g.
    for (std::int16_t n : counts) {
      real6_results.push_back(
          integration::program_sums(rule, n, integration::generic::step_width<Real6>(n)));
      double_results.push_back(
          integration::program_sums(rule, n, integration::generic::step_width<double>(n)));
    }
    for (std::size_t i = 0; i < counts.size(); ++i) {
      const Real6 r = real6_results[i].result_f;
      const double d = double_results[i].result_f;
      rows.push_back(
          {name, 'f', counts[i], r, d, error_against_pi(exact_double(r)), error_against_pi(d), {}});
    }
    for (std::size_t i = 0; i < counts.size(); ++i) {
      const Real6 r = real6_results[i].result_g;
      const double d = double_results[i].result_g;
      rows.push_back(
          {name, 'g', counts[i], r, d, error_against_e(exact_double(r)), error_against_e(d), {}});
    }
  }
  return rows;
}

// With the splits still at zero, no crossover would be measured and the prediction would be 0 / 0.
std::vector<CrossoverRow> crossover_rows(const std::vector<QuadratureRow>& rows) {
  std::vector<CrossoverRow> crossovers;
  for (const integration::RuleFacts& rule : integration::quadrature_rules) {
    for (const char integrand : {'f', 'g'}) {
      const integration::Fraction order = integrand == 'f' ? rule.order_f : rule.order_g;
      std::vector<ErrorSplit> real6;
      std::vector<ErrorSplit> in_double;
      // Filtering keeps the order of the rows, so n still rises within each selection, as
      // measured_crossover requires.
      for (const QuadratureRow& row : rows) {
        if (row.rule != rule.name || row.integrand != integrand) continue;
        real6.push_back({row.n, row.split.method_error, row.split.real6_rounding_error});
        in_double.push_back({row.n, row.split.method_error, row.split.double_rounding_error});
      }
      for (const auto& [type, splits] : {std::pair{"real6", &real6}, {"double", &in_double}}) {
        // The cast makes the division run in double, so that a fractional order is not cut to a
        // whole number.
        crossovers.push_back({rule.name, integrand, type, measured_crossover(*splits),
                              predicted_crossover(*splits, static_cast<double>(order.numerator) /
                                                               order.denominator)});
      }
    }
  }
  return crossovers;
}

std::vector<SeriesRow> series_rows() {
  const std::vector<SeriesArgument> arguments = series_arguments();
  std::vector<SeriesRow> rows;
  for (const Method& method : methods) {
    for (const SeriesArgument& argument : arguments) {
      const Real6 x = parsed_argument(argument);
      const exp_series::SeriesResult sum = method.variant->evaluate(x);
      // This error is measured against the Real6 exponential and so includes that function's own
      // rounding; the errors against the exact e^x are added to the row later.
      const Real6 error = exp_series::relative_error_percent(numdemo::real_exp(x), sum.value);

      // Dividing by 2.0 keeps the half: -99 gives -49.5, where whole-number division would give
      // -49.
      const double x_double = argument.halves / 2.0;
      const exp_series::generic::SeriesResult<double> in_double = method.in_double(x_double);
      const double double_error =
          exp_series::generic::relative_error_percent(std::exp(x_double), in_double.value);
      rows.push_back(
          {.method = method.name,
           .x_text = argument.text,
           .halves = argument.halves,
           .real6 = sum.value,
           .terms = sum.term_count,
           .real6_rel_error_percent = error,
           .value = in_double.value,
           .double_rel_error_percent = double_error,
           .double_terms = in_double.term_count,
           .halvings = method.halves_argument ? halvings_of(x, x_double) : std::int16_t{0}});
    }
  }
  return rows;
}

// Text and halves must name the same x, since Real6 reads the one and double the other.
std::vector<SeriesArgument> term_arguments() {
  return {{"-20", -40}, {"-50", -100}};
}

std::vector<SeriesTermRow> series_term_rows() {
  std::vector<SeriesTermRow> rows;
  for (const SeriesArgument& argument : term_arguments()) {
    const Real6 x = parsed_argument(argument);
    const double x_double = argument.halves / 2.0;
    // The complete sums are computed first: their term counts tell the loop where each type stops,
    // and their values are what its sums are checked against.
    const exp_series::SeriesResult real6_result = exp_series::exp_series_unstable(x);
    const exp_series::generic::SeriesResult<double> double_result =
        exp_series::generic::exp_series_unstable(x_double);

    // The loop of exp_series_unstable, kept going in each type up to its own term count.
    Real6 real6_term = numdemo::real(1);
    Real6 real6_sum = real6_term;
    double double_term = 1;
    double double_sum = 1;
    // The type with more terms sets the number of rows. With counts of 70 and 75, rows 71 to 75
    // carry a new term in one type only.
    const std::int16_t last = std::max(real6_result.term_count, double_result.term_count);
    for (std::int16_t k = 0; k <= last; ++k) {
      const bool has_real6 = k <= real6_result.term_count;
      const bool has_double = k <= double_result.term_count;
      // Row k = 0 shows the starting 1. After a type has stopped, its term and sum keep their last
      // values in the later rows, so only the has_ flag tells that there is no term.
      if (k > 0 && has_real6) {
        real6_term = exp_series::generic::next_term(real6_term, x, k);
        real6_sum = real6_sum + real6_term;
      }
      if (k > 0 && has_double) {
        double_term = exp_series::generic::next_term(double_term, x_double, k);
        double_sum = double_sum + double_term;
      }
      rows.push_back({.x_text = argument.text,
                      .halves = argument.halves,
                      .k = k,
                      .has_real6 = has_real6,
                      .real6_term = real6_term,
                      .real6_sum = real6_sum,
                      .has_double = has_double,
                      .double_term = double_term,
                      .double_sum = double_sum});
    }
    // Equality is exact, without a tolerance, because the loop repeats the same operations in the
    // same order. Each sum has stood still since its own last term, so both can be compared here.
    if (real6_sum.word() != real6_result.value.word() || double_sum != double_result.value) {
      throw std::logic_error("the terms at x = " + argument.text +
                             " do not add up to what exp_series_unstable gives");
    }
  }
  return rows;
}

}  // namespace charts
