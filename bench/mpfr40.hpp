// An MPFR number held at 40 bits, the width of a Real6 mantissa, for the reference timings.
//
// Every number is initialised once, before any timing starts, so that the measured loops do no
// allocation, just as the Real6 ones do none.
#pragma once

#include <mpfr.h>

namespace bench {

inline constexpr mpfr_prec_t mpfr_reference_bits = 40;

class Mpfr40 {
 public:
  Mpfr40() {
    mpfr_init2(value_, mpfr_reference_bits);
    mpfr_set_zero(value_, 1);
  }
  ~Mpfr40() { mpfr_clear(value_); }
  Mpfr40(const Mpfr40&) = delete;
  Mpfr40& operator=(const Mpfr40&) = delete;

  mpfr_ptr get() { return value_; }
  mpfr_srcptr get() const { return value_; }

 private:
  mpfr_t value_;
};

}  // namespace bench
