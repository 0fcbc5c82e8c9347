// A rule's errors over one integrand at every n of the charts' grid (charts/quadrature_grid.hpp),
// which quadratur.html draws beside the chosen n: the method error, the rule without rounding
// minus the integral, and each type's rounding error, its sum minus the rule without rounding,
// all signed. Where rounding takes over is measured on these rows by charts/crossover.hpp, the
// code that writes crossover.csv.
//
// The sums of the largest n take milliseconds, so the grid is computed a given number of points
// at a time, between which the page stays free for its input: the values at the points of one n
// in each type are kept until all are there, and the rules then sum them as the programs do.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "integration/quadrature_rules.hpp"
#include "numdemo/real6.hpp"
#include "werkstatt/rule_without_rounding.hpp"

namespace werkstatt {

struct GridErrors {
  std::int16_t n = 0;
  double method_error = 0;
  double real6_rounding_error = 0;
  double double_rounding_error = 0;
};

class ErrorGrid {
 public:
  // Starts anew, unless the grid is of this rule and integrand already.
  void choose(std::size_t rule, Integrand integrand);
  // The values of up to `points` points more, and the row of each n they complete; true once
  // every n of the grid has its row.
  bool advance(std::int32_t points);

  // The rows of the n computed so far, in the grid's order.
  const GridErrors* rows() const { return rows_.data(); }
  std::size_t rows_done() const { return done_; }
  std::size_t size() const { return counts_.size(); }
  bool done() const { return !counts_.empty() && done_ == counts_.size(); }
  // Where rounding takes over in Real6 or in double, measured on the rows of a grid that is done.
  std::optional<std::int16_t> crossover(bool real6) const;

 private:
  // The points 0 .. n of the largest n of the programs.
  static constexpr std::size_t table_size = 32768;

  void finish_count();

  std::size_t rule_ = integration::QuadratureRules::count;  // none yet
  Integrand integrand_ = Integrand::f;
  std::vector<std::int16_t> counts_;
  std::vector<GridErrors> rows_;  // one for each n of counts_, the first `done_` of them computed
  std::size_t done_ = 0;
  // The n being computed: the values at its points 0 .. filled_ - 1 in each type, and the
  // source of the exact ones.
  std::size_t filled_ = 1;
  ExactValues exact_values_;
  std::array<numdemo::Real6, table_size> real6_{};
  std::array<double, table_size> double_{};
  std::array<Unrounded, table_size> exact_{};
};

}  // namespace werkstatt
