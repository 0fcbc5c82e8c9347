// BigInt: a signed integer of any size, held as a sign and a magnitude of 32-bit limbs.
//
// Exact +, -, *, division with a stated rounding direction, shifts, comparison and decimal text.
// Nothing throws on valid input; dividing by zero or shifting by a negative count is a
// precondition violation (asserted).
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace reference {

class BigInt {
 public:
  using Limb = std::uint32_t;

  // Zero.
  BigInt() = default;
  // Implicit, so that small constants read as numbers: BigInt x = 10.
  BigInt(std::int64_t value);  // NOLINT(google-explicit-constructor)
  static BigInt from_unsigned(std::uint64_t value);
  // -magnitude when negative; limbs least significant first, zero limbs on top allowed.
  static BigInt from_limbs(bool negative, std::vector<Limb> magnitude);
  // An optional '+' or '-', then one or more decimal digits, nothing else.
  static std::optional<BigInt> from_decimal(std::string_view text);

  // "-" for negatives, no leading zeros, "0" for zero.
  std::string to_decimal() const;
  // The value, which must lie in [0, 2^64).
  std::uint64_t to_unsigned() const;

  // |value| as limbs, least significant first, no zero limb on top (empty for zero).
  const std::vector<Limb>& magnitude() const { return magnitude_; }
  bool is_zero() const { return magnitude_.empty(); }
  bool is_negative() const { return negative_; }
  // -1, 0 or 1.
  int signum() const { return negative_ ? -1 : (is_zero() ? 0 : 1); }
  // The number of bits of |value|: 2^(n-1) <= |value| < 2^n; 0 for zero.
  std::int64_t bit_length() const;
  // Bit `index` of |value|.
  bool bit(std::int64_t index) const;
  // The number of zero bits below the lowest one of |value|, which must be non-zero.
  std::int64_t trailing_zero_bits() const;

  BigInt operator-() const;
  friend BigInt abs(BigInt value) {
    value.negative_ = false;
    return value;
  }

  BigInt& operator+=(const BigInt& other);
  BigInt& operator-=(const BigInt& other);
  BigInt& operator*=(const BigInt& other);
  friend BigInt operator+(BigInt a, const BigInt& b) { return a += b; }
  friend BigInt operator-(BigInt a, const BigInt& b) { return a -= b; }
  friend BigInt operator*(BigInt a, const BigInt& b) { return a *= b; }

  // value * 2^count and floor(value / 2^count) for count >= 0 (so -1 >> 1 is -1).
  friend BigInt operator<<(const BigInt& value, std::int64_t count);
  friend BigInt operator>>(const BigInt& value, std::int64_t count);

  friend std::strong_ordering operator<=>(const BigInt& a, const BigInt& b);
  friend bool operator==(const BigInt& a, const BigInt& b) = default;

 private:
  std::vector<Limb> magnitude_;
  bool negative_ = false;  // never set for zero
};

struct DivMod {
  BigInt quotient;
  BigInt remainder;
};
// a = q * b + r for b != 0. Truncating: q rounded toward zero, r has the sign of a (or is 0).
// Floor: q rounded toward minus infinity, r has the sign of b (or is 0).
DivMod divmod_truncating(const BigInt& a, const BigInt& b);
DivMod divmod_floor(const BigInt& a, const BigInt& b);

// base^exponent for exponent >= 0 (0^0 is 1).
BigInt pow(const BigInt& base, std::int64_t exponent);

}  // namespace reference
