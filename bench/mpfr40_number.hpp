// MPFR at 40 bits, round to nearest, as a number type of the programs' formulas: the quadrature
// rules and the series run their own templates in it, the same steps in the same order as in
// Real6, so that the benchmark's ratio is that of the arithmetic alone.
//
// A value keeps its one limb inside itself (MPFR's custom interface), so that the formulas' many
// temporaries allocate nothing, as the Real6 ones allocate nothing.
#pragma once

#include <mpfr.h>

#include <compare>
#include <cstdint>

#include "mpfr40.hpp"
#include "numdemo/number_operations.hpp"
#include "operands.hpp"

namespace bench {

class Mpfr40Number {
 public:
  Mpfr40Number() {
    mpfr_custom_init(limbs_, mpfr_reference_bits);
    mpfr_custom_init_set(value_, MPFR_ZERO_KIND, 0, mpfr_reference_bits, limbs_);
  }
  Mpfr40Number(const Mpfr40Number& other) : Mpfr40Number() {
    mpfr_set(value_, other.value_, MPFR_RNDN);
  }
  Mpfr40Number& operator=(const Mpfr40Number& other) {
    mpfr_set(value_, other.value_, MPFR_RNDN);
    return *this;
  }

  mpfr_ptr get() { return value_; }
  mpfr_srcptr get() const { return value_; }

  // The operation's result, rounded to nearest, as a new number.
  template <int (*operation)(mpfr_ptr, mpfr_srcptr, mpfr_srcptr, mpfr_rnd_t)>
  static Mpfr40Number of(const Mpfr40Number& a, const Mpfr40Number& b) {
    Mpfr40Number result;
    operation(result.value_, a.value_, b.value_, MPFR_RNDN);
    return result;
  }
  template <int (*operation)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t)>
  static Mpfr40Number of(const Mpfr40Number& x) {
    Mpfr40Number result;
    operation(result.value_, x.value_, MPFR_RNDN);
    return result;
  }

 private:
  static_assert(mpfr_reference_bits <= GMP_NUMB_BITS, "one limb holds the mantissa");
  mp_limb_t limbs_[1];
  mpfr_t value_;
};

inline Mpfr40Number operator+(const Mpfr40Number& a, const Mpfr40Number& b) {
  return Mpfr40Number::of<mpfr_add>(a, b);
}
inline Mpfr40Number operator-(const Mpfr40Number& a, const Mpfr40Number& b) {
  return Mpfr40Number::of<mpfr_sub>(a, b);
}
inline Mpfr40Number operator*(const Mpfr40Number& a, const Mpfr40Number& b) {
  return Mpfr40Number::of<mpfr_mul>(a, b);
}
inline Mpfr40Number operator/(const Mpfr40Number& a, const Mpfr40Number& b) {
  return Mpfr40Number::of<mpfr_div>(a, b);
}
inline std::partial_ordering operator<=>(const Mpfr40Number& a, const Mpfr40Number& b) {
  if (mpfr_unordered_p(a.get(), b.get())) return std::partial_ordering::unordered;
  const int order = mpfr_cmp(a.get(), b.get());
  return order < 0   ? std::partial_ordering::less
         : order > 0 ? std::partial_ordering::greater
                     : std::partial_ordering::equivalent;
}

// The number as a Real6 has it: its bits exactly (40 fit).
inline Mpfr40Number mpfr40_of(numdemo::Real6 value) {
  Mpfr40Number number;
  to_mpfr(value, number.get());
  return number;
}

}  // namespace bench

template <>
struct numdemo::NumberOperations<bench::Mpfr40Number> {
  using Number = bench::Mpfr40Number;
  static Number from_integer(std::int32_t i) {
    Number number;
    mpfr_set_si(number.get(), i, MPFR_RNDN);
    return number;
  }
  static Number absolute(const Number& x) { return Number::of<mpfr_abs>(x); }
  static Number square(const Number& x) { return Number::of<mpfr_sqr>(x); }
  static Number square_root(const Number& x) { return Number::of<mpfr_sqrt>(x); }
  static Number exponential(const Number& x) { return Number::of<mpfr_exp>(x); }
  // The bound of the direct sum as Real6 holds it, so that both stop after the same term.
  static const Number& one_millionth() {
    static const Number bound =
        bench::mpfr40_of(numdemo::NumberOperations<numdemo::Real6>::one_millionth());
    return bound;
  }
};
