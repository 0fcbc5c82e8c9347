// Unsigned magnitudes as vectors of 32-bit limbs, least significant first, with no zero limb on
// top (zero is the empty vector). BigInt builds its sign on these; they stay inside the library.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace reference::magnitude {

using Limb = std::uint32_t;
using Limbs = std::vector<Limb>;

// Drops zero limbs from the top.
void trim(Limbs& a);

// -1, 0 or 1.
int compare(const Limbs& a, const Limbs& b);

Limbs add(const Limbs& a, const Limbs& b);
// a - b for a >= b.
Limbs subtract(const Limbs& a, const Limbs& b);
Limbs multiply(const Limbs& a, const Limbs& b);

// a * 2^bits and floor(a / 2^bits).
Limbs shift_left(const Limbs& a, std::size_t bits);
Limbs shift_right(const Limbs& a, std::size_t bits);
// Whether a has a one among its lowest `bits` bits.
bool has_bits_below(const Limbs& a, std::size_t bits);

// a := a * factor + addend.
void multiply_add_limb(Limbs& a, Limb factor, Limb addend);
// a := floor(a / divisor) for a non-zero divisor; returns the remainder.
Limb divide_by_limb(Limbs& a, Limb divisor);

struct Division {
  Limbs quotient;
  Limbs remainder;
};
// Long division of u by a non-zero v.
Division divide(const Limbs& u, const Limbs& v);

}  // namespace reference::magnitude
