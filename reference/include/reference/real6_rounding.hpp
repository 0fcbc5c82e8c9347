// The Real6 nearest an exact value, by the rules the type's own operations round by.
#pragma once

#include <optional>

#include "numdemo/real6.hpp"
#include "reference/rational.hpp"

namespace reference {

// The Real6 nearest v, halves away from zero:
//   1. v is rounded to 40 significant bits with the exponent unbounded (a carry to 2^40 moves
//      the exponent up by one);
//   2. a rounded value below 2^-128 in magnitude gives zero (six bytes 0: the type has no
//      subnormals);
//   3. a rounded value above the largest Real6 gives nullopt (the operation would stop with 205).
// A v of 0 gives zero.
std::optional<numdemo::Real6> nearest_real6(const Rational& v);

}  // namespace reference
