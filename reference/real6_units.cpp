#include "reference/real6_units.hpp"

#include <cassert>
#include <cstdint>

namespace reference {

namespace {

using numdemo::Real6;

// A non-zero Real6's magnitude counted in units from zero: e * 2^39 + f. Consecutive values of
// one sign have consecutive counts, across exponent bytes too, since the hidden bit is implied.
constexpr std::uint64_t smallest_count = std::uint64_t{1} << 39;
constexpr std::uint64_t beyond_largest_count = std::uint64_t{256} << 39;

std::uint64_t magnitude_count(Real6 x) {
  return (std::uint64_t{x.exponent()} << 39) | x.fraction();
}

Real6 from_count(bool negative, std::uint64_t count) {
  return Real6::pack(negative, static_cast<unsigned>(count >> 39),
                     (count & Real6::fraction_mask) | Real6::hidden_bit);
}

// One unit away from zero, or nothing past the largest magnitude.
std::optional<Real6> away_from_zero(Real6 x) {
  const std::uint64_t count = magnitude_count(x) + 1;
  if (count == beyond_largest_count) return std::nullopt;
  return from_count(x.sign(), count);
}

// One unit toward zero; the smallest magnitude steps to zero itself.
Real6 toward_zero(Real6 x) {
  const std::uint64_t count = magnitude_count(x) - 1;
  if (count < smallest_count) return Real6{};
  return from_count(x.sign(), count);
}

}  // namespace

Dyadic unit_in_last_place(Real6 x) {
  assert(!x.is_zero());
  return Dyadic(1, static_cast<std::int64_t>(x.exponent()) - 168);
}

Rational error_in_real6_ulps(const Rational& value, const Rational& reference) {
  const Rational unit(Dyadic(1, reference.floor_log2() - 39));
  return (value - reference) / unit;
}

std::optional<Real6> real6_above(Real6 x) {
  if (x.is_zero()) return from_count(false, smallest_count);
  if (x.sign()) return toward_zero(x);
  return away_from_zero(x);
}

std::optional<Real6> real6_below(Real6 x) {
  if (x.is_zero()) return from_count(true, smallest_count);
  if (x.sign()) return away_from_zero(x);
  return toward_zero(x);
}

}  // namespace reference
