// BigInt's sign layer over the limb magnitudes, and its bit queries.
#include "reference/big_int.hpp"

#include <bit>
#include <cassert>
#include <utility>

#include "magnitude.hpp"

namespace reference {

// Both 32-bit halves go through from_limbs, which trims a zero upper half: -5 becomes the limbs
// {5, 0}, then {5} with the sign set.
BigInt::BigInt(std::int64_t value) {
  negative_ = value < 0;
  // 0 - (unsigned) value is |value| even for the most negative value.
  const std::uint64_t size = negative_ ? std::uint64_t{0} - static_cast<std::uint64_t>(value)
                                       : static_cast<std::uint64_t>(value);
  *this = from_limbs(negative_, {static_cast<Limb>(size), static_cast<Limb>(size >> 32)});
}

BigInt BigInt::from_unsigned(std::uint64_t value) {
  return from_limbs(false, {static_cast<Limb>(value), static_cast<Limb>(value >> 32)});
}

// Establishes the form the rest relies on: no zero limb at the top, and zero as an empty magnitude
// that is never negative.
BigInt BigInt::from_limbs(bool negative, std::vector<Limb> magnitude) {
  BigInt result;
  magnitude::trim(magnitude);
  result.magnitude_ = std::move(magnitude);
  result.negative_ = negative && !result.magnitude_.empty();
  return result;
}

// Holds only for values from 0 to 2^64 - 1; zero has no limbs, so the loop is skipped and 0 comes
// back.
std::uint64_t BigInt::to_unsigned() const {
  assert(!negative_ && magnitude_.size() <= 2);
  std::uint64_t value = 0;
  for (std::size_t i = magnitude_.size(); i-- > 0;) value = (value << 32) | magnitude_[i];
  return value;
}

// Counts the bits of |value|, which needs a nonzero top limb: 2^32 has the limbs {0, 1}, giving 64
// - 31 = 33.
std::int64_t BigInt::bit_length() const {
  if (is_zero()) return 0;
  return static_cast<std::int64_t>(32 * magnitude_.size()) - std::countl_zero(magnitude_.back());
}

// Reads the magnitude, not a two's complement form, so -1 has only bit 0 set; an index past the
// top limb reads as 0.
bool BigInt::bit(std::int64_t index) const {
  assert(index >= 0);
  const auto limb = static_cast<std::size_t>(index / 32);
  return limb < magnitude_.size() && ((magnitude_[limb] >> (index % 32)) & 1) != 0;
}

std::int64_t BigInt::trailing_zero_bits() const {
  assert(!is_zero());
  // A nonzero value has a nonzero limb, which ends this search; zero would run past the end.
  std::size_t limb = 0;
  while (magnitude_[limb] == 0) ++limb;
  return static_cast<std::int64_t>(32 * limb) + std::countr_zero(magnitude_[limb]);
}

BigInt BigInt::operator-() const {
  BigInt result = *this;
  result.negative_ = !negative_ && !is_zero();
  return result;
}

BigInt& BigInt::operator+=(const BigInt& other) {
  if (negative_ == other.negative_) {
    magnitude_ = magnitude::add(magnitude_, other.magnitude_);
    return *this;
  }
  // Opposite signs: the larger magnitude keeps its sign.
  if (magnitude::compare(magnitude_, other.magnitude_) >= 0) {
    magnitude_ = magnitude::subtract(magnitude_, other.magnitude_);
  } else {
    magnitude_ = magnitude::subtract(other.magnitude_, magnitude_);
    negative_ = other.negative_;
  }
  // -5 + 5 arrives here with no limbs but the sign still set, and operator<=> would then order it
  // below zero.
  if (is_zero()) negative_ = false;
  return *this;
}

BigInt& BigInt::operator-=(const BigInt& other) {
  return *this += -other;
}

BigInt& BigInt::operator*=(const BigInt& other) {
  magnitude_ = magnitude::multiply(magnitude_, other.magnitude_);
  // The product must already be stored, since is_zero() tests it to keep 0 * -5 from being
  // negative.
  negative_ = negative_ != other.negative_ && !is_zero();
  return *this;
}

BigInt operator<<(const BigInt& value, std::int64_t count) {
  assert(count >= 0);
  return BigInt::from_limbs(
      value.negative_, magnitude::shift_left(value.magnitude_, static_cast<std::size_t>(count)));
}

BigInt operator>>(const BigInt& value, std::int64_t count) {
  assert(count >= 0);
  // With every bit shifted out, the floor is -1 for a negative value and 0 otherwise: -5 >> 3 is
  // -1.
  if (count >= value.bit_length()) return value.negative_ ? BigInt(-1) : BigInt();
  const auto bits = static_cast<std::size_t>(count);
  // Shifting the magnitude alone rounds toward zero: -5 >> 1 gives -2 here, and the lost one bit
  // then makes it -3.
  BigInt result =
      BigInt::from_limbs(value.negative_, magnitude::shift_right(value.magnitude_, bits));
  // Rounding toward minus infinity: a negative value that lost ones moves one further down.
  if (value.negative_ && magnitude::has_bits_below(value.magnitude_, bits)) result -= 1;
  return result;
}

std::strong_ordering operator<=>(const BigInt& a, const BigInt& b) {
  if (a.negative_ != b.negative_) {
    return a.negative_ ? std::strong_ordering::less : std::strong_ordering::greater;
  }
  // Between two negatives the larger magnitude is the smaller value, hence the swapped operands.
  const int order = a.negative_ ? magnitude::compare(b.magnitude_, a.magnitude_)
                                : magnitude::compare(a.magnitude_, b.magnitude_);
  return order <=> 0;
}

// The quotient rounds toward zero and the remainder takes the sign of a: -7 by 2 gives -3 and -1.
DivMod divmod_truncating(const BigInt& a, const BigInt& b) {
  assert(!b.is_zero());
  magnitude::Division d = magnitude::divide(a.magnitude(), b.magnitude());
  return {BigInt::from_limbs(a.is_negative() != b.is_negative(), std::move(d.quotient)),
          BigInt::from_limbs(a.is_negative(), std::move(d.remainder))};
}

DivMod divmod_floor(const BigInt& a, const BigInt& b) {
  DivMod d = divmod_truncating(a, b);
  // A truncated quotient lies above the floor only when the division is inexact and the signs
  // differ: -7 by 2 goes from (-3, -1) to (-4, 1), so a nonzero remainder has the sign of b.
  if (!d.remainder.is_zero() && a.is_negative() != b.is_negative()) {
    d.quotient -= 1;
    d.remainder += b;
  }
  return d;
}

// Squares once per exponent bit, lowest first: for 5 = 101 in binary, the result takes base, then
// base^4. Exponent 0 gives 1, even for base 0.
BigInt pow(const BigInt& base, std::int64_t exponent) {
  assert(exponent >= 0);
  BigInt result = 1;
  BigInt square = base;
  for (std::uint64_t bits = static_cast<std::uint64_t>(exponent); bits != 0; bits >>= 1) {
    if ((bits & 1) != 0) result *= square;
    // No squaring after the top bit: it would be the largest product and go unused.
    if (bits > 1) square *= square;
  }
  return result;
}

}  // namespace reference
