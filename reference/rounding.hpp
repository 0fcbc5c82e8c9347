// Rounding a positive quantity, known as an integer part at some scale and whether anything lies
// below it, to a multiple of a power of two. Every correctly rounded conversion of the library
// (to double, to a BigFloat, to the nearest Real6) and every BigFloat operation ends here.
#pragma once

#include <cstdint>

#include "reference/big_int.hpp"
#include "reference/dyadic.hpp"

namespace reference::detail {

enum class Tie { to_even, away_from_zero };

// A value v >= 0 with integer * 2^exponent <= v < (integer + 1) * 2^exponent, equal to the lower
// end exactly when inexact is false.
struct Truncated {
  BigInt integer;
  std::int64_t exponent = 0;
  bool inexact = false;
};

// |numerator / denominator| truncated to a multiple of 2^exponent.
Truncated truncate_quotient(const BigInt& numerator, const BigInt& denominator,
                            std::int64_t exponent);

// The n for which n * 2^lowest is nearest v, ties as `tie` says. The half bit must be known:
// v.exponent < lowest.
BigInt round_to_multiple(const Truncated& v, std::int64_t lowest, Tie tie);

// ±v rounded to nearest (ties to even) with `precision` significant bits. Unless v is exact and
// already fits, v.integer must have at least precision + 1 bits.
Dyadic round_to_precision(const Truncated& v, bool negative, std::int64_t precision);
// An exact value rounded the same way.
Dyadic round_to_precision(const Dyadic& value, std::int64_t precision);

}  // namespace reference::detail
