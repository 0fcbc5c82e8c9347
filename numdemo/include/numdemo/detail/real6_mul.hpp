// Multiplication, with the shortened product for a factor of at most 16 significant bits.
#pragma once

#include <cstdint>

#include "numdemo/detail/round_and_pack.hpp"
#include "numdemo/detail/wide_integer.hpp"

namespace numdemo {

namespace detail {

inline constexpr std::uint64_t low_24_bits = (std::uint64_t{1} << 24) - 1;

// The window of a product whose short factor S (16 bits, bit 15 set) multiplies the long
// mantissa L in two pieces: S * (L div 2^8) + (S div 2^8) * (L mod 2^8). The product of the two
// low bytes is left out, so the window can lie a little below the exact product.
constexpr std::uint64_t shortened_product(std::uint64_t short_factor, std::uint64_t long_factor) {
  return short_factor * (long_factor >> 8) + (short_factor >> 8) * (long_factor & 0xFF);
}

// The top 48 bits of the exact 80-bit product of two 40-bit mantissas, in the wide form Form
// (wide_integer.hpp).
template <class Form>
constexpr std::uint64_t full_product(std::uint64_t a, std::uint64_t b) {
  return Form::product_shifted_right(a, b, 32);
}

// a * b with the wide step in Form; operator* is multiply<Wide>. Always inlined, as operator*
// was, so that the place of an overflow stays the caller's.
template <class Form>
[[gnu::always_inline]] inline Real6 multiply(Real6 a, Real6 b) {
  if (a.is_zero() || b.is_zero()) return Real6{};
  const bool negative = a.sign() != b.sign();
  int exponent = static_cast<int>(a.exponent()) + static_cast<int>(b.exponent()) - 128;

  const std::uint64_t ma = a.mantissa();
  const std::uint64_t mb = b.mantissa();
  std::uint64_t window;
  if ((ma & low_24_bits) == 0) {
    window = shortened_product(ma >> 24, mb);
  } else if ((mb & low_24_bits) == 0) {
    window = shortened_product(mb >> 24, ma);
  } else {
    window = full_product<Form>(ma, mb);
  }
  if (!(window & window_top_bit)) {
    window <<= 1;
    --exponent;
  }
  return round_and_pack(negative, exponent, window);
}

}  // namespace detail

inline Real6 operator*(Real6 a, Real6 b) {
  return detail::multiply<detail::Wide>(a, b);
}

inline Real6 real_sqr(Real6 a) {
  return a * a;
}

}  // namespace numdemo
