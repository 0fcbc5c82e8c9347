/*
 * Tabulates an integrand at the points of one n after another, in three number types, and turns
 * each full table into a row of errors. choose comes first and rewinds the grid for a new rule or
 * integrand; advance is then called until it returns true. It may stop amid an n, whose progress
 * stays in filled_ and the three arrays. finish_count sums those arrays, and crossover reads the
 * finished rows.
 */
#include "werkstatt/error_grid.hpp"

#include "charts/crossover.hpp"
#include "charts/double_operations.hpp"
#include "charts/quadrature_grid.hpp"
#include "integration/quadrature_rules.hpp"
#include "werkstatt/rule_sums.hpp"
#include "werkstatt/value_texts.hpp"

namespace werkstatt {

namespace {

template <typename Number>
integration::generic::ValuesOnGrid<Number> grid_of(Integrand integrand, std::int16_t n) {
  return {integration::generic::step_width<Number>(n), integrand};
}

}  // namespace

void ErrorGrid::choose(std::size_t rule, Integrand integrand) {
  if (counts_.empty()) {
    counts_ = charts::quadrature_counts();
    rows_.resize(counts_.size());
  }
  if (rule == rule_ && integrand == integrand_) return;
  rule_ = rule;
  integrand_ = integrand;
  done_ = 0;
  filled_ = 1;
}

bool ErrorGrid::advance(std::int32_t points) {
  while (!counts_.empty() && !done() && points > 0) {
    const std::int16_t n = counts_[done_];
    // Made at the start of an n and kept when the points run out: with n = 4 and 3 points, filled_
    // goes from 1 to 4, and the next call resumes at point 4 with the same source.
    if (filled_ == 1) exact_values_ = ExactValues(integrand_, n);
    const auto real6 = grid_of<numdemo::Real6>(integrand_, n);
    const auto in_double = grid_of<double>(integrand_, n);
    // Every point up to n, the right end of the rectangle rule included, in rising order.
    for (; points > 0 && filled_ <= static_cast<std::size_t>(n); --points, ++filled_) {
      const auto i = static_cast<std::int16_t>(filled_);
      real6_[filled_] = real6.at(i);
      double_[filled_] = in_double.at(i);
      exact_[filled_] = exact_values_.at(i);
    }
    if (filled_ > static_cast<std::size_t>(n)) finish_count();
  }
  return done();
}

void ErrorGrid::finish_count() {
  const std::int16_t n = counts_[done_];
  const DoubleDouble exact = rule_without_rounding(rule_, integrand_, n, exact_.data(), filled_);
  const DoubleDouble real6{to_double(real6_sum(rule_, integrand_, n, real6_.data(), filled_)), 0};
  const DoubleDouble in_double{double_sum(rule_, integrand_, n, double_.data(), filled_), 0};
  // The differences are taken in DoubleDouble and rounded to double last, since nearly equal sums
  // cancel and leave few correct digits in double.
  rows_[done_++] = {n, to_double(exact - integral_of(integrand_)), to_double(real6 - exact),
                    to_double(in_double - exact)};
  filled_ = 1;
}

std::optional<std::int16_t> ErrorGrid::crossover(bool real6) const {
  // Only the first done_ rows count; those behind them may still be of an earlier rule.
  std::vector<charts::ErrorSplit> splits(done_);
  for (std::size_t k = 0; k < done_; ++k) {
    const GridErrors& row = rows_[k];
    splits[k] = {row.n, row.method_error,
                 real6 ? row.real6_rounding_error : row.double_rounding_error};
  }
  return charts::measured_crossover(splits);
}

}  // namespace werkstatt
