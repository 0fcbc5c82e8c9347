// The Werkstatt's values as GMP and MPFR numbers, for judging them against an independent
// reference: the reference library's rationals read into mpq_class, doubles exactly, and an MPFR
// number of a chosen precision that frees itself.
#pragma once

#include <gmpxx.h>
#include <mpfr.h>

#include <string>

#include "support/gmp_bridge.hpp"
#include "support/mpfr_number.hpp"

namespace werkstatt::testing {

// The reference library's rationals (and dyadics), limb by limb.
using reference::testing::to_mpq;

inline mpq_class to_mpq(double value) {
  mpq_class q;
  mpq_set_d(q.get_mpq_t(), value);
  return q;
}

using numdemo::testing::Mpfr;

// The value correctly rounded to `digits` significant digits, "d.ddd...E+xx", as
// reference::scientific_text writes it.
inline std::string mpfr_scientific(const mpq_class& value, int digits) {
  Mpfr x(1024);
  mpfr_set_q(x.get(), value.get_mpq_t(), MPFR_RNDN);
  mpfr_exp_t exponent = 0;
  char* text =
      mpfr_get_str(nullptr, &exponent, 10, static_cast<std::size_t>(digits), x.get(), MPFR_RNDN);
  std::string mantissa = text;
  mpfr_free_str(text);
  std::string sign;
  if (mantissa.starts_with('-')) {
    sign = "-";
    mantissa.erase(0, 1);
  }
  const long power = static_cast<long>(exponent) - 1;
  std::string result = sign + mantissa.substr(0, 1);
  if (mantissa.size() > 1) result += "." + mantissa.substr(1);
  const long magnitude = power < 0 ? -power : power;
  result += power < 0 ? "E-" : "E+";
  if (magnitude < 10) result += '0';
  return result + std::to_string(magnitude);
}

}  // namespace werkstatt::testing
