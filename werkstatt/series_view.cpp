#include "werkstatt/series_view.hpp"

#include <algorithm>
#include <cmath>

#include "reference/big_float_functions.hpp"
#include "werkstatt/value_texts.hpp"

namespace werkstatt {

namespace {

using reference::BigFloat;
using reference::Dyadic;

// A dyadic's magnitude as a double, rounded once.
double magnitude(const Dyadic& value) {
  return std::fabs(nearest_double(value));
}

// The largest term of the exact series of y, max over k of |y|^k / k!: at k = floor(|y|), where
// the ratio |y| / k of consecutive terms falls below 1; 1 (k = 0) for |y| < 1. Four dozen bits
// suffice for the digits lost, shown to one decimal.
double largest_exact_term(const BigFloat& y) {
  const double magnitude_of_y = magnitude(y.value());
  const BigFloat absolute(y.value().signum() < 0 ? -y.value() : y.value(), 64);
  BigFloat term(Dyadic(1), 64);
  for (std::int64_t k = 1; k <= static_cast<std::int64_t>(magnitude_of_y); ++k) {
    term = (term * absolute) / BigFloat(Dyadic(k), 64);
  }
  return magnitude(term.value());
}

}  // namespace

const BigFloat& ExactSeries::sum(std::size_t k) {
  while (sums_.size() < k) {
    const auto next = static_cast<std::int64_t>(sums_.size() + 1);
    term_ = (term_ * argument_) / BigFloat(Dyadic(next), series_bits);
    sums_.push_back((sums_.empty() ? BigFloat(Dyadic(1), series_bits) : sums_.back()) + term_);
  }
  return sums_[k - 1];
}

double relative_difference(const Dyadic& a, const Dyadic& b) {
  return magnitude(a - b) / magnitude(b);
}

SeriesView view_series(SeriesMethod method, numdemo::Real6 x) {
  SeriesView view;
  view.method = method;
  view.x = x;
  trace_series(method, x, view.real6);
  trace_series(method, to_double(x), view.in_double);

  const std::int64_t halvings = static_cast<std::int64_t>(view.real6.halvings.size());
  view.summed = BigFloat(Dyadic::from_real6(x).times_power_of_two(-halvings), series_bits);
  view.summed_exp = reference::exp(view.summed);
  // Terms of one sign cancel nothing: for y >= 0 no digit is lost.
  if (view.summed.value().signum() < 0) {
    view.digits_lost =
        std::log10(largest_exact_term(view.summed) / magnitude(view.summed_exp.value()));
  }

  // e^(y * 2^i) = (e^(y * 2^(i-1)))^2: each squaring at least doubles the relative error of the
  // 256 bits, which after the few squarings of the program's range stays far below 10^-60.
  BigFloat power = view.summed_exp;
  for (std::int64_t i = 1; i <= halvings; ++i) {
    power = power * power;
    view.exact_squarings.push_back(power);
  }
  view.exact_exp = halvings > 0 ? view.exact_squarings.back() : view.summed_exp;

  const auto& steps = view.real6.steps;
  for (std::size_t i = 1; i < steps.size(); ++i) {
    if (numdemo::real_abs(steps[i].term) > numdemo::real_abs(steps[view.largest_term].term)) {
      view.largest_term = i;
    }
  }
  return view;
}

}  // namespace werkstatt
