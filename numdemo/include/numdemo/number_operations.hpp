// What the programs' formulas take from a number type beyond + - * /, == and <=>: the quadrature
// rules and the series methods are written once over the number type, the programs run their
// Real6 instance, and the charts run a double instance beside it (charts/double_operations.hpp)
// that takes the very same steps in the same order.
#pragma once

#include <cstdint>

#include "numdemo/real6.hpp"

namespace numdemo {

// A specialisation for a number type supplies
//   static Number from_integer(std::int32_t i)   i exactly
//   static Number absolute(Number x)             |x|
//   static Number square(Number x)               x * x in one multiplication
//   static Number square_root(Number x)
//   static Number exponential(Number x)          e^x
//   static Number one_millionth()                the value of the type nearest 1E-6
template <typename Number>
struct NumberOperations;

template <>
struct NumberOperations<Real6> {
  static constexpr Real6 from_integer(std::int32_t i) { return real(i); }
  static constexpr Real6 absolute(Real6 x) { return real_abs(x); }
  static Real6 square(Real6 x) { return real_sqr(x); }
  static Real6 square_root(Real6 x) { return real_sqrt(x); }
  static Real6 exponential(Real6 x) { return real_exp(x); }
  // 576460752303 * 2^-59.
  static constexpr Real6 one_millionth() {
    return Real6::from_bytes({0x6D, 0xAF, 0x05, 0xBD, 0x37, 0x06});
  }
};

// The formulas write 0, 1 and 2 as converted integers; in Real6 these are the very bytes of the
// stored constants.
static_assert(real(0).word() == real_zero.word());
static_assert(real(1).word() == real_one.word());
static_assert(real(2).word() == real_two.word());

}  // namespace numdemo
