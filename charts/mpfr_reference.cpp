#include "charts/mpfr_reference.hpp"

#include <mpfr.h>

namespace charts {

namespace {

// A number of reference_bits, freed at the end of its scope.
class Big {
 public:
  Big() { mpfr_init2(value_, MpfrReference::reference_bits); }
  ~Big() { mpfr_clear(value_); }
  Big(const Big&) = delete;
  Big& operator=(const Big&) = delete;
  mpfr_ptr get() { return value_; }

 private:
  mpfr_t value_;
};

// e^-x for x = halves / 2: -halves halved exactly, then the exponential.
void exp_of_minus(Big& result, std::int32_t halves) {
  mpfr_set_si(result.get(), -halves, MPFR_RNDN);
  mpfr_div_2ui(result.get(), result.get(), 1, MPFR_RNDN);
  mpfr_exp(result.get(), result.get(), MPFR_RNDN);
}

// q * e^-x.
void ratio_to_exp(Big& result, const MpfrReference::Rational& q, std::int32_t halves) {
  Big scale;
  exp_of_minus(scale, halves);
  mpfr_set_q(result.get(), q.get_mpq_t(), MPFR_RNDN);
  mpfr_mul(result.get(), result.get(), scale.get(), MPFR_RNDN);
}

}  // namespace

MpfrReference::Rational MpfrReference::fraction(const Integer& numerator,
                                                const Integer& denominator) {
  Rational q(numerator, denominator);
  q.canonicalize();
  return q;
}

double MpfrReference::nearest(const Rational& q) {
  // Rounded once, to 53 bits; the values of the charts lie far inside double's normal range.
  mpfr_t value;
  mpfr_init2(value, 53);
  mpfr_set_q(value, q.get_mpq_t(), MPFR_RNDN);
  const double rounded = mpfr_get_d(value, MPFR_RNDN);
  mpfr_clear(value);
  return rounded;
}

double MpfrReference::exp_nearest(std::int32_t halves) {
  Big value;
  exp_of_minus(value, -halves);
  return mpfr_get_d(value.get(), MPFR_RNDN);
}

double MpfrReference::deviation_percent(const Rational& s, std::int32_t halves) {
  Big value;
  ratio_to_exp(value, s, halves);
  mpfr_sub_ui(value.get(), value.get(), 1, MPFR_RNDN);
  mpfr_abs(value.get(), value.get(), MPFR_RNDN);
  mpfr_mul_ui(value.get(), value.get(), 100, MPFR_RNDN);
  return mpfr_get_d(value.get(), MPFR_RNDN);
}

double MpfrReference::log10_nearest(const Rational& m, std::int32_t halves) {
  Big value;
  ratio_to_exp(value, m, halves);
  mpfr_log10(value.get(), value.get(), MPFR_RNDN);
  return mpfr_get_d(value.get(), MPFR_RNDN);
}

}  // namespace charts
