// The data of the charts: the programs' Real6 results beside the same formulas in double.
//
// Quadrature: each rule, each integrand and each n of quadrature_counts(), with h = 1/n as the
// dialogue forms it. Series: both methods for each argument of series_arguments(), the argument
// read from its text as the table screen reads it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "charts/quadrature_grid.hpp"
#include "numdemo/real6.hpp"

namespace charts {

// An argument of the series table: the text that is typed, and its value in halves (x = halves
// / 2), which gives the double argument exactly.
struct SeriesArgument {
  std::string text;
  std::int32_t halves = 0;
};

// -50 to 80 in steps of 0.5, in rising order; the whole numbers the table screen is checked with
// (0, 1, -1, 2, 64, 80, 50, -50, -10, -20) are among them.
// Whole values are written without a point ("-50"), the others with one decimal ("-49.5").
std::vector<SeriesArgument> series_arguments();

// The error of a rule's sums split by its causes, each signed: the method's, the rule without
// rounding minus the integral, and each type's rounding, its sum minus the rule without
// rounding (charts/exact_columns.hpp).
struct QuadratureSplit {
  double method_error = 0;
  double real6_rounding_error = 0;
  double double_rounding_error = 0;
};

struct QuadratureRow {
  std::string_view rule;  // its name in integration/quadrature_rules.hpp
  char integrand = 'f';   // f (integral pi) or g (integral e)
  std::int16_t n = 0;
  numdemo::Real6 real6;  // the program's result
  double value = 0;      // the same rule in double
  double real6_error = 0;
  double double_error = 0;
  QuadratureSplit split;
};

// Where rounding takes over from the method (charts/crossover.hpp) in one rule, integrand and
// number type: measured on the grid, none where it does not; and predicted from the law.
struct CrossoverRow {
  std::string_view rule;
  char integrand = 'f';
  std::string_view type;  // real6, double
  std::optional<std::int16_t> measured_n;
  double predicted_n = 0;
};

struct SeriesRow {
  std::string_view method;  // stable, unstable
  std::string x_text;
  std::int32_t halves = 0;  // x = halves / 2
  numdemo::Real6 real6;     // the series value the table shows
  std::int16_t terms = 0;
  numdemo::Real6 real6_rel_error_percent;  // as the table computes it, in Real6
  double value = 0;                        // the same method in double
  double double_rel_error_percent = 0;     // against the double exp
  std::int16_t double_terms = 0;           // the double method's term count
  // The stable method's halvings of x into [-1, 1], the same in both types (halving is exact
  // in both); 0 for the direct sum, which does not halve.
  std::int16_t halvings = 0;
  // Against the exact e^x (charts/exact_columns.hpp): the value of each type, and the method
  // with that type's term count without rounding.
  double real6_true_rel_error_percent = 0;
  double double_true_rel_error_percent = 0;
  double real6_cutoff_rel_error_percent = 0;
  double double_cutoff_rel_error_percent = 0;
};

// The digits the direct sum loses to cancellation at x: its largest term in magnitude, e^x, and
// log10 of their ratio, each exact and rounded to double; 0 for x >= 0, where every term is
// positive.
struct CancellationRow {
  std::string x_text;
  std::int32_t halves = 0;
  double max_term = 0;
  double exp_x = 0;
  double digits_lost = 0;
};

// One term of the direct sum as the program forms it, in Real6 and in double: term k and the
// partial sum after adding it (k = 0 is the starting 1 of both). A type whose sum had stopped
// before k has no term there (has_real6 or has_double false).
struct SeriesTermRow {
  std::string x_text;
  std::int32_t halves = 0;
  std::int16_t k = 0;
  bool has_real6 = false;
  numdemo::Real6 real6_term;
  numdemo::Real6 real6_sum;
  bool has_double = false;
  double double_term = 0;
  double double_sum = 0;
  double term_exact = 0;  // x^k / k!, exact and rounded to double
  double exact_sum = 0;   // 1 + x + ... + x^k / k!: the partial sum without rounding
};

// Rule by rule in the order of integration/quadrature_rules.hpp, f before g, n rising; without
// their split (exact_quadrature_rows in charts/exact_columns.hpp adds it).
std::vector<QuadratureRow> quadrature_rows();

// From the rows with their split: for each rule, f before g, Real6 before double.
std::vector<CrossoverRow> crossover_rows(const std::vector<QuadratureRow>& rows);

// Method by method (stable, then unstable), x rising.
std::vector<SeriesRow> series_rows();

// The arguments of the terms file: -20, where the direct sum has just lost its last digit in
// both types, and -50, where it is wrong in its sign.
std::vector<SeriesArgument> term_arguments();

// The direct sum term by term for each of term_arguments(), k rising. The steps are the
// program's own (next_term, then the sum plus the term, in each type); the last row of each
// type is checked against exp_series_unstable, which throws std::logic_error on a difference.
std::vector<SeriesTermRow> series_term_rows();

// The value of a Real6 as a double; exact, since 40 significant bits and the exponent range of
// Real6 fit in a double.
double exact_double(numdemo::Real6 value);

// |value - c| for c = pi or e, computed in double against c as a sum of two doubles (hi + lo,
// together 107 bits): (value - hi) - lo. For a value within a factor 2 of c the first
// difference is exact, so the error carries a single rounding.
double error_against_pi(double value);
double error_against_e(double value);

}  // namespace charts
