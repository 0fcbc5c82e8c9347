// The twelve leading decimal digits of a Real6 and their rounding to fewer digits.
#include "numdemo/real6_text.hpp"

#include <cstddef>
#include <cstdint>

#include "numdemo/detail/wide_integer.hpp"

namespace numdemo {

DecimalDigits decimal_digits(Real6 x) {
  DecimalDigits result;
  if (x.is_zero()) return result;

  const Real6 a = real_abs(x);
  // log10(2) ~ 77/256: an estimate of the decimal exponent from the binary one, at most one too
  // large. The arithmetic shift divides by 256 rounding towards minus infinity.
  int exponent = ((static_cast<int>(a.exponent()) - 128) * 77 + 5) >> 8;
  // Only the smallest binade gives -39, and 10^39 is beyond the range.
  if (exponent == -39) exponent = -38;

  Real6 w = scale_decimal(a, -exponent);
  if (w.exponent() < 129) {  // w < 1: the estimate was one too large
    w = w * real_ten;
    --exponent;
  }

  // Now 1 <= w < 10, w = M * 2^(e - 168) with e in 129..132. The digits are those of
  // floor(w * 10^11) = floor(M * 10^11 / 2^(168 - e)), taken exactly in the wide form (M * 10^11
  // is below 2^77) and cut off, not rounded.
  constexpr std::uint64_t ten_to_the_11 = 100'000'000'000;
  const unsigned shift = 168 - w.exponent();
  std::uint64_t scaled = detail::Wide::product_shifted_right(w.mantissa(), ten_to_the_11, shift);
  for (std::size_t i = result.digits.size(); i-- > 0;) {
    result.digits[i] = static_cast<std::uint8_t>(scaled % 10);
    scaled /= 10;
  }
  result.exponent = exponent;
  return result;
}

void keep_digits(DecimalDigits& d, int k) {
  const int count = static_cast<int>(d.digits.size());
  if (k >= count) return;
  if (k >= 0 && d.digits[static_cast<std::size_t>(k)] >= 5) {
    // One up at D(k-1); every nine it meets becomes 0 and passes the carry on to the left.
    int i = k - 1;
    while (i >= 0 && d.digits[static_cast<std::size_t>(i)] == 9) {
      d.digits[static_cast<std::size_t>(i)] = 0;
      --i;
    }
    if (i < 0) {
      // The carry left D0 (with k = 0 it starts there): 1 followed by zeros, one decade up.
      // This 1 stays even when k is 0.
      d.digits.fill(0);
      d.digits[0] = 1;
      ++d.exponent;
      return;
    }
    ++d.digits[static_cast<std::size_t>(i)];
  }
  for (int i = k < 0 ? 0 : k; i < count; ++i) d.digits[static_cast<std::size_t>(i)] = 0;
}

}  // namespace numdemo
