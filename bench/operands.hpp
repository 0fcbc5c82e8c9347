// Operands for the timings: the same values as Real6, as MPFR-40 and as hardware doubles.
//
// Every Real6 value converts exactly to both other forms (40 mantissa bits fit into either), so
// the three implementations start from identical numbers. The arrays are filled at run time from
// a seeded generator, which keeps the compiler from folding any operation into a constant.
#pragma once

#include <cstddef>
#include <cstdint>
#include <random>
#include <vector>

#include "mpfr40.hpp"
#include "numdemo/real6.hpp"

namespace bench {

// The exact value of x as a double and in out (whose precision is 40 bits or more).
double to_double(numdemo::Real6 x);
void to_mpfr(numdemo::Real6 x, mpfr_ptr out);

// The value, read back through a volatile so that the compiler cannot know it. Inputs are
// hidden this way rather than with benchmark::DoNotOptimize, whose read-write form loses the
// value of a small variable in GCC builds with the sanitizers. Results go to
// benchmark::DoNotOptimize as variables that are not const: Google Benchmark 1.8 deprecates
// its form for a const reference.
template <class Integer>
Integer opaque(Integer value) {
  volatile Integer held = value;
  return held;
}

// The generator every operand set draws from; the fixed seed makes runs alike.
std::mt19937_64& operand_generator();

// A Real6 with a uniformly random fraction, a biased exponent drawn from [min_exponent,
// max_exponent] and, when negatives is set, a random sign.
numdemo::Real6 random_real6(unsigned min_exponent, unsigned max_exponent, bool negatives);

// One set of operands in all three forms. The size is a power of two, so a running index wraps
// with a mask.
struct OperandSet {
  explicit OperandSet(const std::vector<numdemo::Real6>& values);

  std::size_t size() const { return real6.size(); }
  std::size_t mask() const { return real6.size() - 1; }

  std::vector<numdemo::Real6> real6;
  std::vector<double> hardware;
  std::vector<Mpfr40> mpfr;
};

}  // namespace bench
