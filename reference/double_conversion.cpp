// Doubles to and from exact values, through the bits of the IEEE binary64 format alone: the
// only host floating point in the library is the bit pattern crossing these two functions.
#include <cassert>
#include <cstdint>
#include <cstring>

#include "reference/dyadic.hpp"
#include "reference/rational.hpp"
#include "rounding.hpp"

namespace reference {

namespace {

constexpr std::uint64_t fraction_bits = 52;
constexpr std::uint64_t exponent_field = 0x7FF;
constexpr std::uint64_t sign_bit = std::uint64_t{1} << 63;
// The weight of a subnormal's lowest bit, and of a double's leading bit beyond the largest.
constexpr std::int64_t lowest_weight = -1074;
constexpr std::int64_t overflow_weight = 1024;

// The bit pattern of a double and back (std::bit_cast is missing from the web build's library).
std::uint64_t bits_of(double x) {
  std::uint64_t bits;
  std::memcpy(&bits, &x, sizeof bits);
  return bits;
}
double double_of(std::uint64_t bits) {
  double x;
  std::memcpy(&x, &bits, sizeof x);
  return x;
}

}  // namespace

Dyadic Dyadic::from_double(double x) {
  const auto bits = bits_of(x);
  const std::uint64_t field = (bits >> fraction_bits) & exponent_field;
  assert(field != exponent_field);
  const std::uint64_t fraction = bits & ((std::uint64_t{1} << fraction_bits) - 1);
  // A subnormal has the exponent of the smallest normal and no hidden bit.
  const std::uint64_t mantissa = field == 0 ? fraction : fraction | (std::uint64_t{1} << 52);
  const std::int64_t exponent =
      field == 0 ? lowest_weight : static_cast<std::int64_t>(field) + lowest_weight - 1;
  const BigInt m = BigInt::from_unsigned(mantissa);
  return Dyadic((bits & sign_bit) != 0 ? -m : m, exponent);
}

double Rational::to_double() const {
  if (is_zero()) return 0.0;
  const std::uint64_t sign = signum() < 0 ? sign_bit : 0;
  const std::uint64_t infinity = sign | (exponent_field << fraction_bits);
  const std::int64_t k = floor_log2();
  if (k >= overflow_weight) return double_of(infinity);

  // The value as n * 2^lowest with 53 significant bits, fewer where a subnormal's lowest bit is
  // reached; two more bits below decide the rounding.
  const std::int64_t lowest = k - 52 > lowest_weight ? k - 52 : lowest_weight;
  const BigInt n =
      detail::round_to_multiple(detail::truncate_quotient(numerator(), denominator(), lowest - 2),
                                lowest, detail::Tie::to_even);
  // n lies in [2^52, 2^53] for a normal result and below 2^52 for a subnormal, so adding it to
  // the field puts its hidden bit (or the carry of a rounding up to 2^53) into the exponent.
  const std::uint64_t bits =
      (static_cast<std::uint64_t>(lowest - lowest_weight) << fraction_bits) + n.to_unsigned();
  if ((bits >> fraction_bits) >= exponent_field) return double_of(infinity);
  return double_of(sign | bits);
}

}  // namespace reference
