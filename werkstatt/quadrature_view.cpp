/*
 * Evaluates one rule in Real6 and in double, then measures both sums against the integral and
 * against the unrounded rule, so that each total error splits into a method part and a rounding
 * part.
 */
#include "werkstatt/quadrature_view.hpp"

#include "werkstatt/rule_without_rounding.hpp"
#include "werkstatt/value_texts.hpp"

namespace werkstatt {

namespace {

DoubleDouble exactly(numdemo::Real6 value) {
  return {to_double(value), 0};
}

}  // namespace

QuadratureView view_quadrature(std::size_t rule, Integrand integrand, std::int16_t n) {
  QuadratureView view;
  view.rule = rule;
  view.integrand = integrand;
  view.n = n;
  view.real6 = real6_sum(rule, integrand, n);
  view.in_double = double_sum(rule, integrand, n);
  view.integral = integral_of(integrand);
  view.exact_rule = rule_without_rounding(rule, integrand, n);
  const DoubleDouble real6 = exactly(view.real6);
  const DoubleDouble in_double{view.in_double, 0};
  // The differences are formed in double-double and narrowed only afterwards: in_double may agree
  // with the integral to nearly all its digits, and subtracting a constant already rounded to
  // double would distort what remains.
  view.error = to_double(real6 - view.integral);
  view.method_error = to_double(view.exact_rule - view.integral);
  view.rounding_error = to_double(real6 - view.exact_rule);
  view.double_error = to_double(in_double - view.integral);
  view.double_rounding_error = to_double(in_double - view.exact_rule);
  return view;
}

}  // namespace werkstatt
