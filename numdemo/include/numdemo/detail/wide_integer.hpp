// The two wide steps of the arithmetic, each in two forms that give the same bits:
//
//   product_shifted_right(a, b, shift)   floor(a * b / 2^shift), the top of an up to 128-bit
//                                        product (Real6 takes 80-bit products of mantissas and
//                                        77-bit products with 10^11)
//   quotient_shifted_left(a, shift, d)   floor(a * 2^shift / d), a dividend of up to 128 bits
//                                        (Real6 divides 81-bit dividends by 40-bit mantissas)
//
// NativeWide uses the compiler's unsigned __int128, which GCC and Clang have on 64-bit targets
// (amd64, arm64) and on WebAssembly. PortableWide works in 64-bit words: the product from four
// 32 x 32-bit products, the quotient from a quotient of doubles set right by the remainder
// (wide_division.hpp). Wide, the form the operations use, is PortableWide on 32-bit targets
// (armhf, i386), which have no 128-bit integer, and on WebAssembly, which has the type but
// neither a 64 x 64-bit product with a 128-bit result nor a 128-bit division: it computes them
// in calls to the runtime, slower than the portable steps inline. The tests and the benchmark
// run both forms on the same operands.
#pragma once

#include <cstdint>

#include "numdemo/detail/wide_division.hpp"

namespace numdemo::detail {

// In 64-bit words only.
struct PortableWide {
  // floor(a * b / 2^shift) for shift < 64; the result must fit in 64 bits.
  static constexpr std::uint64_t product_shifted_right(std::uint64_t a, std::uint64_t b,
                                                       unsigned shift) {
    constexpr std::uint64_t low_half = 0xFFFF'FFFF;
    const std::uint64_t a1 = a >> 32, a0 = a & low_half;
    const std::uint64_t b1 = b >> 32, b0 = b & low_half;
    // a * b = p11 * 2^64 + (p10 + p01) * 2^32 + p00, each partial product below 2^64.
    const std::uint64_t p00 = a0 * b0;
    const std::uint64_t p01 = a0 * b1;
    const std::uint64_t p10 = a1 * b0;
    const std::uint64_t p11 = a1 * b1;
    // The middle column: the upper half of p00 and the lower halves of the cross products; its
    // upper half carries into the high word.
    const std::uint64_t middle = (p00 >> 32) + (p01 & low_half) + (p10 & low_half);
    const std::uint64_t low = (middle << 32) | (p00 & low_half);
    const std::uint64_t high = p11 + (p01 >> 32) + (p10 >> 32) + (middle >> 32);
    if (shift == 0) return low;
    return (high << (64 - shift)) | (low >> shift);
  }

  // floor(a * 2^shift / divisor) for 0 < shift < 64 and a * 2^shift < divisor * 2^64 (the
  // quotient fits in 64 bits).
  static constexpr std::uint64_t quotient_shifted_left(std::uint64_t a, unsigned shift,
                                                       std::uint64_t divisor) {
    if (quotient_fits_estimate(a, shift, divisor)) return quotient_by_estimate(a, shift, divisor);
    return divide_128_by_64(a >> (64 - shift), a << shift, divisor, nullptr);
  }
};

#if defined(__SIZEOF_INT128__)
// In the compiler's 128-bit integer.
struct NativeWide {
  __extension__ typedef unsigned __int128 uint128;

  static constexpr std::uint64_t product_shifted_right(std::uint64_t a, std::uint64_t b,
                                                       unsigned shift) {
    return static_cast<std::uint64_t>((static_cast<uint128>(a) * b) >> shift);
  }
  static constexpr std::uint64_t quotient_shifted_left(std::uint64_t a, unsigned shift,
                                                       std::uint64_t divisor) {
    return static_cast<std::uint64_t>((static_cast<uint128>(a) << shift) / divisor);
  }
};
#endif

// The form the operations use: the native one where the compiler has a 128-bit integer that the
// target computes with.
#if defined(__SIZEOF_INT128__) && !defined(__wasm__)
using Wide = NativeWide;
#else
using Wide = PortableWide;
#endif

}  // namespace numdemo::detail
