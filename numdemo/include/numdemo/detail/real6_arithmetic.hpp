// The inline Real6 operations; included at the end of numdemo/real6.hpp.
#pragma once

#include <bit>
#include <compare>
#include <cstdint>

#include "numdemo/detail/real6_add.hpp"
#include "numdemo/detail/real6_div.hpp"
#include "numdemo/detail/real6_mul.hpp"

namespace numdemo {

constexpr Real6 real(std::int32_t value) {
  if (value == 0) return Real6{};
  const bool negative = value < 0;
  const std::uint64_t magnitude =
      negative ? std::uint64_t{0} - static_cast<std::uint64_t>(static_cast<std::int64_t>(value))
               : static_cast<std::uint64_t>(value);
  const int top = 63 - std::countl_zero(magnitude);  // 0..31
  return Real6::pack(negative, static_cast<unsigned>(129 + top), magnitude << (39 - top));
}

constexpr int compare(Real6 a, Real6 b) {
  if (a.is_zero() && b.is_zero()) return 0;
  if (a.is_zero()) return b.sign() ? 1 : -1;
  if (b.is_zero()) return a.sign() ? -1 : 1;
  if (a.sign() != b.sign()) return a.sign() ? -1 : 1;
  // Exponent above fraction orders two magnitudes; two negatives order the other way.
  const std::uint64_t ka = (std::uint64_t{a.exponent()} << 39) | a.fraction();
  const std::uint64_t kb = (std::uint64_t{b.exponent()} << 39) | b.fraction();
  const int order = ka < kb ? -1 : (ka > kb ? 1 : 0);
  return a.sign() ? -order : order;
}

}  // namespace numdemo
