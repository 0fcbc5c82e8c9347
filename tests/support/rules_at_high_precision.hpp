// The quadrature rules at 256 bits, each written out here by its name (not the rules'
// templates), at the exact points i / n with h = 1/n: the reference that the rules without
// rounding of the charts and of quadratur.html are judged against.
#pragma once

#include <gmpxx.h>
#include <mpfr.h>

#include <cstdint>
#include <optional>
#include <string_view>

#include "integration/grid_values.hpp"
#include "support/mpfr_number.hpp"

namespace numdemo::testing {

inline constexpr mpfr_prec_t rule_bits = 256;

// f(i/n) or g(i/n) at 256 bits.
inline void integrand_at(Mpfr& result, integration::Integrand integrand, std::int32_t i,
                         std::int32_t n) {
  Mpfr x(rule_bits);
  mpfr_set_si(x.get(), i, MPFR_RNDN);
  mpfr_div_si(x.get(), x.get(), n, MPFR_RNDN);
  if (integrand == integration::Integrand::f) {
    mpfr_sqr(result.get(), x.get(), MPFR_RNDN);
    mpfr_ui_sub(result.get(), 1, result.get(), MPFR_RNDN);
    mpfr_sqrt(result.get(), result.get(), MPFR_RNDN);
    mpfr_mul_ui(result.get(), result.get(), 4, MPFR_RNDN);
  } else {
    mpfr_exp(result.get(), x.get(), MPFR_RNDN);
    mpfr_add_ui(result.get(), result.get(), 1, MPFR_RNDN);
  }
}

// The rule's formula with h = 1/n and every step at 256 bits; none for a rule written nowhere
// here.
inline std::optional<mpq_class> rule_at_high_precision(std::string_view rule,
                                                       integration::Integrand integrand,
                                                       std::int32_t n) {
  Mpfr odd(rule_bits), even(rule_bits), value(rule_bits), first(rule_bits), last(rule_bits),
      total(rule_bits);
  mpfr_set_zero(odd.get(), 1);
  mpfr_set_zero(even.get(), 1);
  const std::int32_t end = rule == "rectangle" ? n : n - 1;
  for (std::int32_t i = 1; i <= end; ++i) {
    if (rule == "maclaurin" && i % 2 == 0) continue;
    integrand_at(value, integrand, i, n);
    mpfr_add(i % 2 == 0 ? even.get() : odd.get(), i % 2 == 0 ? even.get() : odd.get(), value.get(),
             MPFR_RNDN);
  }
  integrand_at(first, integrand, 0, 1);
  integrand_at(last, integrand, 1, 1);
  if (rule == "trapezoid") {  // (f0 + 2 S + f1) h / 2
    mpfr_add(total.get(), odd.get(), even.get(), MPFR_RNDN);
    mpfr_mul_ui(total.get(), total.get(), 2, MPFR_RNDN);
    mpfr_add(total.get(), total.get(), first.get(), MPFR_RNDN);
    mpfr_add(total.get(), total.get(), last.get(), MPFR_RNDN);
    mpfr_div_si(total.get(), total.get(), 2 * n, MPFR_RNDN);
  } else if (rule == "simpson") {  // (f0 + 4 S_odd + 2 S_even + f1) h / 3
    mpfr_mul_ui(total.get(), odd.get(), 4, MPFR_RNDN);
    mpfr_mul_ui(even.get(), even.get(), 2, MPFR_RNDN);
    mpfr_add(total.get(), total.get(), even.get(), MPFR_RNDN);
    mpfr_add(total.get(), total.get(), first.get(), MPFR_RNDN);
    mpfr_add(total.get(), total.get(), last.get(), MPFR_RNDN);
    mpfr_div_si(total.get(), total.get(), 3 * n, MPFR_RNDN);
  } else if (rule == "maclaurin") {  // 2 h S_odd
    mpfr_mul_ui(total.get(), odd.get(), 2, MPFR_RNDN);
    mpfr_div_si(total.get(), total.get(), n, MPFR_RNDN);
  } else if (rule == "rectangle") {  // h S
    mpfr_add(total.get(), odd.get(), even.get(), MPFR_RNDN);
    mpfr_div_si(total.get(), total.get(), n, MPFR_RNDN);
  } else {
    return std::nullopt;
  }
  return total.exact();
}

}  // namespace numdemo::testing
