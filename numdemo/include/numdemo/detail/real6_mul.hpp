// Multiplication, with the shortened product for a factor of at most 16 significant bits.
#pragma once

#include <cstdint>

#include "numdemo/detail/round_and_pack.hpp"

namespace numdemo {

namespace detail {

inline constexpr std::uint64_t low_24_bits = (std::uint64_t{1} << 24) - 1;

// The window of a product whose short factor S (16 bits, bit 15 set) multiplies the long
// mantissa L in two pieces: S * (L div 2^8) + (S div 2^8) * (L mod 2^8). The product of the two
// low bytes is left out, so the window can lie a little below the exact product.
constexpr std::uint64_t shortened_product(std::uint64_t short_factor, std::uint64_t long_factor) {
  return short_factor * (long_factor >> 8) + (short_factor >> 8) * (long_factor & 0xFF);
}

// The top 48 bits of the exact 80-bit product of two 40-bit mantissas.
constexpr std::uint64_t full_product(std::uint64_t a, std::uint64_t b) {
  return static_cast<std::uint64_t>((static_cast<detail::uint128>(a) * b) >> 32);
}

}  // namespace detail

inline Real6 operator*(Real6 a, Real6 b) {
  if (a.is_zero() || b.is_zero()) return Real6{};
  const bool negative = a.sign() != b.sign();
  int exponent = static_cast<int>(a.exponent()) + static_cast<int>(b.exponent()) - 128;

  const std::uint64_t ma = a.mantissa();
  const std::uint64_t mb = b.mantissa();
  std::uint64_t window;
  if ((ma & detail::low_24_bits) == 0) {
    window = detail::shortened_product(ma >> 24, mb);
  } else if ((mb & detail::low_24_bits) == 0) {
    window = detail::shortened_product(mb >> 24, ma);
  } else {
    window = detail::full_product(ma, mb);
  }
  if (!(window & detail::window_top_bit)) {
    window <<= 1;
    --exponent;
  }
  return detail::round_and_pack(negative, exponent, window);
}

inline Real6 real_sqr(Real6 a) {
  return a * a;
}

}  // namespace numdemo
