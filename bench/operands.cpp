/*
 * Draws Real6 operands from one generator and converts each to a double and an MPFR number, so
 * that index i of an OperandSet means the same value in all three arrays.
 */
#include "operands.hpp"

#include <cmath>
#include <stdexcept>

namespace bench {

using numdemo::Real6;

namespace {

// The value is M * 2^(e - 168) with the 40-bit mantissa M.
constexpr int mantissa_scale = 168;

}  // namespace

double to_double(Real6 x) {
  if (x.is_zero()) return 0.0;
  // Exponent 129 with mantissa 2^39 gives 2^39 * 2^-39 = 1.
  const double magnitude = std::ldexp(static_cast<double>(x.mantissa()),
                                      static_cast<int>(x.exponent()) - mantissa_scale);
  return x.sign() ? -magnitude : magnitude;
}

void to_mpfr(Real6 x, mpfr_ptr out) {
  if (x.is_zero()) {
    mpfr_set_zero(out, 1);
    return;
  }
  mpfr_set_ui_2exp(out, x.mantissa(), static_cast<int>(x.exponent()) - mantissa_scale, MPFR_RNDN);
  if (x.sign()) mpfr_neg(out, out, MPFR_RNDN);
}

// Draws advance one shared state, so operands depend on which sets were built earlier.
std::mt19937_64& operand_generator() {
  static std::mt19937_64 generator(0x6E756D64656D6FULL);
  return generator;
}

Real6 random_real6(unsigned min_exponent, unsigned max_exponent, bool negatives) {
  auto& generator = operand_generator();
  std::uniform_int_distribution<unsigned> exponent(min_exponent, max_exponent);
  const std::uint64_t fraction = generator() & Real6::fraction_mask;
  // Without negatives the second draw is skipped, which shifts the sequence for later operands.
  const bool negative = negatives && (generator() & 1) != 0;
  return Real6::pack(negative, exponent(generator), Real6::hidden_bit | fraction);
}

// Mpfr40 cannot be copied, so its vector is created at full size and filled in place.
OperandSet::OperandSet(const std::vector<Real6>& values)
    : real6(values), hardware(values.size()), mpfr(values.size()) {
  // Empty needs its own test because 0 & (0 - 1) is 0; 6 & 5 = 4 is rejected, 8 & 7 = 0 passes.
  if (values.empty() || (values.size() & (values.size() - 1)) != 0) {
    throw std::invalid_argument("operand set size must be a power of two");
  }
  for (std::size_t i = 0; i < values.size(); ++i) {
    hardware[i] = to_double(values[i]);
    to_mpfr(values[i], mpfr[i].get());
  }
}

}  // namespace bench
