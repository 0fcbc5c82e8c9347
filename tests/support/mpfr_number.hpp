// An MPFR number of a chosen precision that frees itself with its scope, for the references the
// tests compute with MPFR, and its exact value as a GMP fraction.
#pragma once

#include <gmpxx.h>
#include <mpfr.h>

#include <cstdint>

namespace numdemo::testing {

class Mpfr {
 public:
  explicit Mpfr(std::int64_t bits) { mpfr_init2(value_, static_cast<mpfr_prec_t>(bits)); }
  Mpfr(const Mpfr&) = delete;
  Mpfr& operator=(const Mpfr&) = delete;
  ~Mpfr() { mpfr_clear(value_); }

  mpfr_ptr get() { return value_; }
  mpfr_srcptr get() const { return value_; }
  // The exact value of a finite number.
  mpq_class exact() const {
    mpq_class q;
    mpfr_get_q(q.get_mpq_t(), value_);
    return q;
  }

 private:
  mpfr_t value_;
};

}  // namespace numdemo::testing
