// The reference of numdemo_charts: GMP's whole numbers and fractions, exact, and MPFR for e^x and
// log10, at reference_bits and rounded once to double at the end; the rules without rounding
// summed point by point at 256 bits (the interface is described in charts/exact_columns.hpp).
//
// 512 bits are far more than any column needs: the smallest relative deviation written, the
// direct sum's cut-off error at x = 80 (about 1E-41), loses some 136 of them to the final
// subtraction of 1, and what remains decides the nearest double unless the exact value lies
// within 2^-370 of the middle between two doubles.
#pragma once

#include <gmpxx.h>

#include <cstddef>
#include <cstdint>

#include "charts/chart_rows.hpp"
#include "integration/grid_values.hpp"

namespace charts {

struct MpfrReference {
  using Integer = mpz_class;
  using Rational = mpq_class;

  static constexpr long reference_bits = 512;

  static Rational fraction(const Integer& numerator, const Integer& denominator);
  static double nearest(const Rational& q);
  static double exp_nearest(std::int32_t halves);
  static double deviation_percent(const Rational& s, std::int32_t halves);
  static double log10_nearest(const Rational& m, std::int32_t halves);
  // mpfr_rule_without_rounding.cpp.
  static QuadratureSplit quadrature_split(std::size_t rule, integration::Integrand integrand,
                                          std::int16_t n, double real6, double in_double);
};

}  // namespace charts
