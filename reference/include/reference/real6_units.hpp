// Units in the last place of Real6: the spacing of the type at a value, errors measured in it,
// and the neighbours of a Real6.
#pragma once

#include <optional>

#include "numdemo/real6.hpp"
#include "reference/dyadic.hpp"
#include "reference/rational.hpp"

namespace reference {

// The weight of the lowest mantissa bit of a non-zero x: 2^(e - 168) for the exponent byte e.
Dyadic unit_in_last_place(numdemo::Real6 x);

// (value - reference) in units in the last place of a Real6 at the reference's magnitude,
// 2^(floor(log2 |reference|) - 39), for a non-zero reference: positive when value lies above.
// A correctly rounded Real6 of the reference is within [-1/2, 1/2] of it.
Rational error_in_real6_ulps(const Rational& value, const Rational& reference);

// The next Real6 above and below x in value (any zero counts as 0): above the largest and
// below the most negative Real6 there is none. Next to zero lie +-2^-128.
std::optional<numdemo::Real6> real6_above(numdemo::Real6 x);
std::optional<numdemo::Real6> real6_below(numdemo::Real6 x);

}  // namespace reference
