// Real6: the six-byte real with 40 significant bits, defined to the bit.
//
// Storage order of the six bytes:
//   byte 0      exponent e, bias 129; e = 0 means zero whatever the other bytes hold
//   bytes 1..5  fraction f, 39 bits, least significant byte first
//   byte 5 b7   sign, 1 = negative
// For e >= 1 the value is (-1)^s * M * 2^(e-168) with the 40-bit mantissa M = 2^39 + f.
//
// The value is held as one 64-bit word whose byte i is storage byte i, so that the bytes go in
// and out unchanged and the fields unpack with a shift and a mask.
#pragma once

#include <array>
#include <compare>
#include <cstdint>

namespace numdemo {

class Real6 {
 public:
  using Bytes = std::array<std::uint8_t, 6>;

  static constexpr std::uint64_t fraction_mask = (std::uint64_t{1} << 39) - 1;
  static constexpr std::uint64_t hidden_bit = std::uint64_t{1} << 39;
  static constexpr std::uint64_t sign_bit = std::uint64_t{1} << 47;

  // Zero, all six bytes 0.
  constexpr Real6() = default;

  static constexpr Real6 from_bytes(const Bytes& b) {
    std::uint64_t word = 0;
    for (int i = 5; i >= 0; --i) word = (word << 8) | b[static_cast<std::size_t>(i)];
    return Real6(word);
  }
  constexpr Bytes bytes() const {
    Bytes b{};
    for (std::size_t i = 0; i < 6; ++i) b[i] = static_cast<std::uint8_t>(word_ >> (8 * i));
    return b;
  }

  // The six bytes as one word, byte i at bits 8i..8i+7; only the low 48 bits are used.
  static constexpr Real6 from_word(std::uint64_t word) { return Real6(word & 0xFFFF'FFFF'FFFF); }
  constexpr std::uint64_t word() const { return word_; }

  // Packs sign, biased exponent (1..255) and a 40-bit mantissa with its leading bit set.
  static constexpr Real6 pack(bool negative, unsigned exponent, std::uint64_t mantissa) {
    return Real6((negative ? sign_bit : 0) | ((mantissa & fraction_mask) << 8) | exponent);
  }

  constexpr unsigned exponent() const { return static_cast<unsigned>(word_ & 0xFF); }
  constexpr bool is_zero() const { return exponent() == 0; }
  constexpr bool sign() const { return (word_ & sign_bit) != 0; }
  constexpr std::uint64_t fraction() const { return (word_ >> 8) & fraction_mask; }
  // M = 2^39 + f; meaningless for a zero.
  constexpr std::uint64_t mantissa() const { return fraction() | hidden_bit; }

  // The same fraction and sign with another exponent byte (a zero if exponent is 0).
  constexpr Real6 with_exponent(unsigned exponent) const {
    return Real6((word_ & ~std::uint64_t{0xFF}) | (exponent & 0xFF));
  }
  constexpr Real6 with_sign_flipped() const { return Real6(word_ ^ sign_bit); }
  constexpr Real6 with_sign_cleared() const { return Real6(word_ & ~sign_bit); }

 private:
  explicit constexpr Real6(std::uint64_t word) : word_(word) {}
  std::uint64_t word_ = 0;
};

// Exact conversion from a signed integer of up to 32 bits.
constexpr Real6 real(std::int32_t value);

// The four operations, each rounded once in round_and_pack. Overflow stops with 205, a zero
// divisor with 200; a result below 2^-128 becomes zero silently.
inline Real6 operator+(Real6 a, Real6 b);
inline Real6 operator-(Real6 a, Real6 b);
inline Real6 operator*(Real6 a, Real6 b);
inline Real6 operator/(Real6 a, Real6 b);

// -1, 0 or 1. Any two zeros are equal; otherwise sign, exponent and fraction decide.
constexpr int compare(Real6 a, Real6 b);
constexpr bool operator==(Real6 a, Real6 b) {
  return compare(a, b) == 0;
}
constexpr std::strong_ordering operator<=>(Real6 a, Real6 b) {
  return compare(a, b) <=> 0;
}

// |a|: the sign bit cleared.
constexpr Real6 real_abs(Real6 a) {
  return a.with_sign_cleared();
}
// a * a with the multiplication above.
inline Real6 real_sqr(Real6 a);
// Newton's iteration from the halved exponent; stops with 207 for a negative argument.
Real6 real_sqrt(Real6 x);
// e^x through 2^(x / ln 2); stops with 205 beyond about +-88.0297.
Real6 real_exp(Real6 x);

// The stored constants.
inline constexpr Real6 real_zero{};
inline constexpr Real6 real_one = Real6::from_bytes({0x81, 0x00, 0x00, 0x00, 0x00, 0x00});
inline constexpr Real6 real_two = Real6::from_bytes({0x82, 0x00, 0x00, 0x00, 0x00, 0x00});
inline constexpr Real6 real_ten = Real6::from_bytes({0x84, 0x00, 0x00, 0x00, 0x00, 0x20});
inline constexpr Real6 real_ln2 = Real6::from_bytes({0x80, 0xD2, 0xF7, 0x17, 0x72, 0x31});
// One unit above the Real6 nearest the square root of 2; this is the constant exp multiplies by.
inline constexpr Real6 real_sqrt2 = Real6::from_bytes({0x81, 0xFB, 0x33, 0xF3, 0x04, 0x35});

}  // namespace numdemo

#include "numdemo/detail/real6_arithmetic.hpp"
