// Reproducible Real6 operands for the checks against the exact reference: a fixed-seed generator
// that favours the shapes where rounding and range faults hide.
#pragma once

#include <cstdint>
#include <random>

#include "numdemo/real6.hpp"
#include "support/exact_reference.hpp"

namespace numdemo::testing {

class OperandGenerator {
 public:
  explicit OperandGenerator(std::uint64_t seed) : random_(seed) {}

  // A 40-bit mantissa with its leading bit set, of one of these shapes, each equally often:
  // all ones; a single one; the lowest bit as well; random; short (low 24 bits zero, so that a
  // product with it is shortened); short with its low byte zero too (at most 8 significant
  // bits); short plus one low bit (just not short).
  std::uint64_t mantissa() {
    constexpr std::uint64_t top = std::uint64_t{1} << 39;
    const std::uint64_t bits = random_() & (top - 1);
    switch (below(7)) {
      case 0:
        return (top << 1) - 1;
      case 1:
        return top;
      case 2:
        return top | 1;
      case 3:
        return top | bits;
      case 4:
        return (top | bits) & ~std::uint64_t{0xFF'FFFF};
      case 5:
        return (top | bits) & ~std::uint64_t{0xFFFF'FFFF};
      default:
        return ((top | bits) & ~std::uint64_t{0xFF'FFFF}) | (std::uint64_t{1} << below(24));
    }
  }

  // A biased exponent: half the time one next to the ends of the range or next to 1.0.
  unsigned exponent() {
    static constexpr unsigned boundary[] = {1, 2, 3, 127, 128, 129, 130, 253, 254, 255};
    if (below(2) == 0) return boundary[below(std::size(boundary))];
    return 1 + static_cast<unsigned>(below(255));
  }

  bool sign() { return below(2) == 1; }

  Real6 real6() { return make_real6(sign(), exponent(), mantissa()); }
  Real6 real6_with_exponent(unsigned exponent) { return make_real6(sign(), exponent, mantissa()); }

  // A number in [0, n).
  std::uint64_t below(std::uint64_t n) { return random_() % n; }

 private:
  std::mt19937_64 random_;
};

}  // namespace numdemo::testing
