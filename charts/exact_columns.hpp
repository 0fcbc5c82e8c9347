// The exact values behind the charts' reference columns, written once over a reference
// arithmetic: MPFR natively (charts/mpfr_reference.hpp), the project's reference library in the
// page. Every column is an exact value rounded once to the nearest double, so that both
// references write the same digits.
//
// A Reference supplies exact whole numbers and fractions, and the transcendental values the
// columns need, each rounded to the nearest double:
//
//   Reference::Integer    from std::int64_t; a + b and a * b, exact
//   Reference::Rational   made by fraction(numerator, denominator), denominator > 0, exact
//   static Rational fraction(const Integer& n, const Integer& d)
//   static double nearest(const Rational& q)              q
//   static double exp_nearest(std::int32_t halves)        e^x for x = halves / 2
//   static double deviation_percent(const Rational& s, std::int32_t halves)
//                                                         |s / e^x - 1| * 100
//   static double log10_nearest(const Rational& m, std::int32_t halves)
//                                                         log10(m / e^x), for m > 0
//   static QuadratureSplit quadrature_split(std::size_t rule, integration::Integrand integrand,
//                                           std::int16_t n, double real6, double in_double)
//       for n >= 1 the rule without rounding R, the rule's own formula (its place in
//       integration/quadrature_rules.hpp) at the exact points x_i = i / n with h = 1 / n, every
//       step exact or far beyond double, and the split of the errors: R - c (c = pi for f, e
//       for g), real6 - R and in_double - R, each rounded once to the nearest double
//
// The arguments are x = halves / 2, so that every sum of the series is a fraction of whole
// numbers. For x = 0 the values are rational (e^0 = 1) and are formed here without the
// reference's exponential.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "charts/chart_rows.hpp"
#include "charts/exact_series.hpp"
#include "integration/quadrature_rules.hpp"

namespace charts {

template <typename Reference>
using ExactSum = ExactFraction<typename Reference::Integer>;

// |s / e^x - 1| * 100. For x = 0 that is |s - 1| * 100 over 1, formed in whole numbers.
template <typename Reference>
double deviation_percent(const ExactSum<Reference>& sum, std::int32_t halves) {
  using Integer = typename Reference::Integer;
  if (halves != 0) {
    return Reference::deviation_percent(Reference::fraction(sum.numerator, sum.denominator),
                                        halves);
  }
  const Integer difference = sum.numerator + sum.denominator * Integer(std::int64_t{-1});
  const double d = Reference::nearest(
      Reference::fraction(difference * Integer(std::int64_t{100}), sum.denominator));
  return d < 0 ? -d : d;
}

// A double as the fraction it is: its 53-bit significand over or times a power of two.
template <typename Reference>
ExactSum<Reference> exact_fraction(double value) {
  using Integer = typename Reference::Integer;
  int exponent = 0;
  const double significand = std::frexp(value, &exponent);  // value = significand * 2^exponent
  const auto whole = static_cast<std::int64_t>(std::ldexp(significand, 53));
  exponent -= 53;
  Integer power(std::int64_t{1});
  for (int i = 0; i < std::abs(exponent); ++i) power = power * Integer(std::int64_t{2});
  if (exponent >= 0) return {Integer(whole) * power, Integer(std::int64_t{1})};
  return {Integer(whole), power};
}

// The true and the cut-off errors of a row of series_rows(): against the exact e^x, the
// method's value in each type, and the same method with that type's term count summed (and
// squared) without rounding. The direct sum does not halve: its halvings are 0.
template <typename Reference>
void add_exact_columns(SeriesRow& row) {
  using Integer = typename Reference::Integer;
  row.real6_true_rel_error_percent =
      deviation_percent<Reference>(exact_fraction<Reference>(exact_double(row.real6)), row.halves);
  row.double_true_rel_error_percent =
      deviation_percent<Reference>(exact_fraction<Reference>(row.value), row.halves);
  row.real6_cutoff_rel_error_percent = deviation_percent<Reference>(
      halved_sum<Integer>(row.halves, row.halvings, row.terms), row.halves);
  row.double_cutoff_rel_error_percent = deviation_percent<Reference>(
      halved_sum<Integer>(row.halves, row.halvings, row.double_terms), row.halves);
}

// The term x^k / k! exactly, for x = halves / 2.
template <typename Reference>
typename Reference::Rational exact_term(std::int32_t halves, std::int32_t k) {
  using Integer = typename Reference::Integer;
  Integer numerator(std::int64_t{1});
  Integer denominator(std::int64_t{1});
  for (std::int32_t i = 1; i <= k; ++i) {
    numerator = numerator * Integer(std::int64_t{halves});
    denominator = denominator * Integer(std::int64_t{2} * i);
  }
  return Reference::fraction(numerator, denominator);
}

// The row of cancellation.csv for x = halves / 2: the largest term of the direct sum in
// magnitude, |x|^m / m! with m the whole part of |x| (the terms grow while k <= |x|), e^x, and
// log10 of their ratio, the decimal digits that the sum loses to cancellation. For x >= 0 every
// term is positive and nothing cancels: none are lost (the ratio is below 1 there, but no sum of
// positive terms gains digits by it).
template <typename Reference>
CancellationRow cancellation_row(const SeriesArgument& argument) {
  const std::int32_t magnitude = std::abs(argument.halves);
  const typename Reference::Rational largest = exact_term<Reference>(magnitude, magnitude / 2);
  CancellationRow row{argument.text, argument.halves, Reference::nearest(largest), 1.0, 0.0};
  if (argument.halves != 0) row.exp_x = Reference::exp_nearest(argument.halves);
  if (argument.halves < 0) row.digits_lost = Reference::log10_nearest(largest, argument.halves);
  return row;
}

// The rows of quadrature.csv with their split, those of series.csv with every column, those of
// cancellation.csv and those of series_terms.csv.
template <typename Reference>
std::vector<QuadratureRow> exact_quadrature_rows() {
  std::vector<QuadratureRow> rows = quadrature_rows();
  for (QuadratureRow& row : rows) {
    const integration::Integrand integrand =
        row.integrand == 'f' ? integration::Integrand::f : integration::Integrand::g;
    row.split = Reference::quadrature_split(*integration::rule_named(row.rule), integrand, row.n,
                                            exact_double(row.real6), row.value);
  }
  return rows;
}

template <typename Reference>
std::vector<SeriesRow> exact_series_rows() {
  std::vector<SeriesRow> rows = series_rows();
  for (SeriesRow& row : rows) add_exact_columns<Reference>(row);
  return rows;
}

template <typename Reference>
std::vector<CancellationRow> cancellation_rows() {
  std::vector<CancellationRow> rows;
  for (const SeriesArgument& argument : series_arguments()) {
    rows.push_back(cancellation_row<Reference>(argument));
  }
  return rows;
}

template <typename Reference>
std::vector<SeriesTermRow> exact_series_term_rows() {
  std::vector<SeriesTermRow> rows = series_term_rows();
  for (SeriesTermRow& row : rows) {
    row.term_exact = Reference::nearest(exact_term<Reference>(row.halves, row.k));
    const ExactSum<Reference> sum = direct_sum<typename Reference::Integer>(row.halves, row.k);
    row.exact_sum = Reference::nearest(Reference::fraction(sum.numerator, sum.denominator));
  }
  return rows;
}

}  // namespace charts
