// Reproducible operands for the reference library's checks: a fixed-seed generator that favours
// the shapes where carries, borrows, quotient estimates and roundings go wrong.
#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "reference/big_int.hpp"
#include "reference/dyadic.hpp"
#include "support/gmp_bridge.hpp"

namespace reference::testing {

class ValueGenerator {
 public:
  explicit ValueGenerator(std::uint64_t seed) : random_(seed) {}

  // A number in [0, n).
  std::uint64_t below(std::uint64_t n) { return random_() % n; }
  std::int64_t between(std::int64_t low, std::int64_t high) {
    return low + static_cast<std::int64_t>(below(static_cast<std::uint64_t>(high - low + 1)));
  }
  bool coin() { return below(2) == 1; }
  std::uint64_t bits64() { return random_(); }

  // A limb that is 0, 1, 2^31 - 1, 2^31, all ones, or random (twice as often).
  BigInt::Limb limb() {
    static constexpr BigInt::Limb special[] = {0, 1, 0x7FFF'FFFF, 0x8000'0000, 0xFFFF'FFFF};
    const std::uint64_t pick = below(7);
    if (pick < 5) return special[pick];
    return static_cast<BigInt::Limb>(random_());
  }

  // An integer of up to `most_limbs` limbs of those shapes, either sign.
  BigInt big_int(std::uint64_t most_limbs) {
    std::vector<BigInt::Limb> limbs(below(most_limbs + 1));
    for (BigInt::Limb& l : limbs) l = limb();
    return BigInt::from_limbs(coin(), limbs);
  }

  // A positive integer of exactly `bits` bits: all ones, a single one, the top and bottom bits
  // only, or random with the top bit set.
  BigInt mantissa(std::int64_t bits) {
    const BigInt top = BigInt(1) << (bits - 1);
    switch (below(4)) {
      case 0:
        return (top << 1) - 1;
      case 1:
        return top;
      case 2:
        return bits > 1 ? top + 1 : top;
      default: {
        BigInt random_bits;
        for (std::int64_t i = 0; i < bits; i += 32) {
          random_bits = (random_bits << 32) + BigInt::from_unsigned(random_() & 0xFFFF'FFFF);
        }
        return top + divmod_floor(random_bits, top).remainder;
      }
    }
  }

  // A dyadic fraction of 1 to `most_bits` significant bits, either sign, its leading bit at a
  // weight in [lowest_top, highest_top].
  Dyadic dyadic(std::int64_t most_bits, std::int64_t lowest_top, std::int64_t highest_top) {
    const std::int64_t bits = between(1, most_bits);
    const BigInt m = mantissa(bits);
    const std::int64_t top = between(lowest_top, highest_top);
    return Dyadic(coin() ? -m : m, top - bits + 1);
  }

 private:
  std::mt19937_64 random_;
};

}  // namespace reference::testing
