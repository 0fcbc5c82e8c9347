// The reference of the page's chart module: the project's reference library (reference/), which
// compiles to WebAssembly where MPFR does not. The interface is described in
// charts/exact_columns.hpp; the values round to the same doubles as MpfrReference's (the
// browser tests compare the two files byte for byte).
//
// Whole numbers are BigInts; a fraction is kept as its numerator and denominator as they come,
// without reducing it: the stable method's sums squared back have numbers of some 10000 bits,
// whose greatest common divisor would cost more than all the rest. Where a column needs a
// fraction correctly rounded to double, it is reduced then (the terms, which are small). The
// exponential and logarithm are BigFloats of reference_bits, as in MpfrReference; the
// logarithm of the largest term, a fraction of small primes' powers, is a sum of the primes'
// logarithms. The rules without rounding have number types of their own, exact enough and fast
// enough for the whole grid (library_rule_without_rounding.cpp).
#pragma once

#include <cstddef>
#include <cstdint>

#include "charts/chart_rows.hpp"
#include "integration/grid_values.hpp"
#include "reference/big_int.hpp"

namespace charts {

struct LibraryReference {
  using Integer = reference::BigInt;
  struct Rational {
    Integer numerator;
    Integer denominator;
  };

  static constexpr std::int64_t reference_bits = 512;

  static Rational fraction(const Integer& numerator, const Integer& denominator) {
    return {numerator, denominator};
  }
  static double nearest(const Rational& q);
  static double exp_nearest(std::int32_t halves);
  static double deviation_percent(const Rational& s, std::int32_t halves);
  static double log10_nearest(const Rational& m, std::int32_t halves);
  // library_rule_without_rounding.cpp.
  static QuadratureSplit quadrature_split(std::size_t rule, integration::Integrand integrand,
                                          std::int16_t n, double real6, double in_double);
};

}  // namespace charts
