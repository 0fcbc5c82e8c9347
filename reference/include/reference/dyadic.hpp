// Dyadic: a dyadic fraction m * 2^e, exactly, with a BigInt m and a 64-bit e.
//
// The form is normalised (m odd, or m = 0 and e = 0), so equal values have equal members. Sums,
// differences and products are exact. Every Real6 and every finite double is a dyadic fraction,
// and both convert exactly.
#pragma once

#include <compare>
#include <cstdint>

#include "numdemo/real6.hpp"
#include "reference/big_int.hpp"

namespace reference {

class Dyadic {
 public:
  // Zero.
  Dyadic() = default;
  // mantissa * 2^exponent. Implicit from one BigInt, so that an integer is a Dyadic.
  Dyadic(BigInt mantissa, std::int64_t exponent = 0);  // NOLINT(google-explicit-constructor)

  // (-1)^s * M * 2^(e - 168) from the sign, exponent byte e and 40-bit mantissa M; 0 for any
  // Real6 whose exponent byte is 0.
  static Dyadic from_real6(numdemo::Real6 x);
  // The exact value of a finite double (subnormals included; -0 gives 0).
  static Dyadic from_double(double x);

  const BigInt& mantissa() const { return mantissa_; }
  std::int64_t exponent() const { return exponent_; }
  bool is_zero() const { return mantissa_.is_zero(); }
  int signum() const { return mantissa_.signum(); }
  // floor(log2 |value|) for a non-zero value: the weight of its leading bit.
  std::int64_t floor_log2() const { return exponent_ + mantissa_.bit_length() - 1; }
  // value * 2^k, for any sign of k.
  Dyadic times_power_of_two(std::int64_t k) const { return Dyadic(mantissa_, exponent_ + k); }

  Dyadic operator-() const { return Dyadic(-mantissa_, exponent_); }
  friend Dyadic operator+(const Dyadic& a, const Dyadic& b);
  friend Dyadic operator-(const Dyadic& a, const Dyadic& b) { return a + -b; }
  friend Dyadic operator*(const Dyadic& a, const Dyadic& b) {
    return Dyadic(a.mantissa_ * b.mantissa_, a.exponent_ + b.exponent_);
  }

  friend std::strong_ordering operator<=>(const Dyadic& a, const Dyadic& b);
  friend bool operator==(const Dyadic& a, const Dyadic& b) = default;

 private:
  BigInt mantissa_;
  std::int64_t exponent_ = 0;
};

}  // namespace reference
