// Square root, exponential and the constants pi and e as BigFloats.
#pragma once

#include <cstdint>

#include "reference/big_float.hpp"

namespace reference {

// sqrt(x) for x >= 0, correctly rounded to x's precision (ties to even, as the operations).
BigFloat sqrt(const BigFloat& x);

// e^x at x's precision p for |x| < 2^32, with a relative error below 2^(1-p): the exponential
// of x / 2^j (small enough that its Taylor series converges within about sqrt(p) terms) is
// squared back j times, all at p + j + guard bits, so that the work's error stays below 2^-(p+4)
// and the one final rounding to p bits dominates. e^0 is 1 exactly.
BigFloat exp(const BigFloat& x);

// pi and e to `precision` bits, each with a relative error below 2^(1-precision). pi comes from
// Machin's formula 16 atan(1/5) - 4 atan(1/239) in fixed point, e from exp(1).
BigFloat pi(std::int64_t precision);
BigFloat euler_number(std::int64_t precision);

}  // namespace reference
