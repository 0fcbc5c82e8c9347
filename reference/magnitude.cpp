// Schoolbook addition, subtraction, multiplication and shifts on limb vectors. Every step runs
// in 64-bit words, so no 128-bit type is needed on any target.
#include "magnitude.hpp"

#include <algorithm>

namespace reference::magnitude {

// The other functions that build a result end with this, since compare goes by length first and
// zero must be the empty vector.
void trim(Limbs& a) {
  while (!a.empty() && a.back() == 0) a.pop_back();
}

int compare(const Limbs& a, const Limbs& b) {
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  // With equal lengths, the highest limb that differs decides, so the scan runs from the top down.
  for (std::size_t i = a.size(); i-- > 0;) {
    if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
  }
  return 0;
}

Limbs add(const Limbs& a, const Limbs& b) {
  const Limbs& longer = a.size() >= b.size() ? a : b;
  const Limbs& shorter = a.size() >= b.size() ? b : a;
  // One limb more than the longer operand takes the final carry; trim drops it when that carry is
  // 0.
  Limbs sum(longer.size() + 1, 0);
  std::uint64_t carry = 0;
  for (std::size_t i = 0; i < longer.size(); ++i) {
    carry += longer[i];
    if (i < shorter.size()) carry += shorter[i];
    sum[i] = static_cast<Limb>(carry);
    carry >>= 32;
  }
  sum[longer.size()] = static_cast<Limb>(carry);
  trim(sum);
  return sum;
}

// Needs a >= b: limbs of b beyond a's length are not read, and a borrow left after the top limb is
// lost.
Limbs subtract(const Limbs& a, const Limbs& b) {
  Limbs difference(a.size(), 0);
  std::uint64_t borrow = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // The sum is 64 bits wide, so a limb of 2^32 - 1 plus a borrow gives 2^32 instead of wrapping
    // to 0.
    const std::uint64_t subtrahend = (i < b.size() ? b[i] : 0) + borrow;
    const std::uint64_t minuend = a[i];
    // The low 32 bits of the wrapped difference are the limb; the wrap itself is the borrow.
    difference[i] = static_cast<Limb>(minuend - subtrahend);
    borrow = minuend < subtrahend ? 1 : 0;
  }
  trim(difference);
  return difference;
}

Limbs multiply(const Limbs& a, const Limbs& b) {
  if (a.empty() || b.empty()) return {};
  Limbs product(a.size() + b.size(), 0);
  for (std::size_t i = 0; i < a.size(); ++i) {
    std::uint64_t carry = 0;
    for (std::size_t j = 0; j < b.size(); ++j) {
      // At most (2^32 - 1)^2 + 2 (2^32 - 1) = 2^64 - 1: it fits.
      const std::uint64_t t = std::uint64_t{a[i]} * b[j] + product[i + j] + carry;
      product[i + j] = static_cast<Limb>(t);
      carry = t >> 32;
    }
    // Plain assignment is enough, because earlier rows reached no higher than limb i + b.size() -
    // 1.
    product[i + b.size()] = static_cast<Limb>(carry);
  }
  trim(product);
  return product;
}

Limbs shift_left(const Limbs& a, std::size_t bits) {
  if (a.empty()) return {};
  const std::size_t whole = bits / 32;
  const unsigned rest = static_cast<unsigned>(bits % 32);
  Limbs shifted(a.size() + whole + 1, 0);
  for (std::size_t i = 0; i < a.size(); ++i) {
    shifted[i + whole] |= static_cast<Limb>(a[i] << rest);
    // Shifting a 32-bit limb by 32 is undefined, hence the test. For {0x80000001} and 33 bits,
    // whole and rest are both 1, giving {0, 2, 1}.
    if (rest != 0) shifted[i + whole + 1] = a[i] >> (32 - rest);
  }
  trim(shifted);
  return shifted;
}

Limbs shift_right(const Limbs& a, std::size_t bits) {
  const std::size_t whole = bits / 32;
  if (whole >= a.size()) return {};
  const unsigned rest = static_cast<unsigned>(bits % 32);
  Limbs shifted(a.size() - whole, 0);
  for (std::size_t i = 0; i < shifted.size(); ++i) {
    shifted[i] = a[i + whole] >> rest;
    if (rest != 0 && i + whole + 1 < a.size()) {
      shifted[i] |= static_cast<Limb>(a[i + whole + 1] << (32 - rest));
    }
  }
  trim(shifted);
  return shifted;
}

bool has_bits_below(const Limbs& a, std::size_t bits) {
  // The clamp keeps the scan inside a when bits exceeds its length.
  const std::size_t whole = std::min(bits / 32, a.size());
  for (std::size_t i = 0; i < whole; ++i) {
    if (a[i] != 0) return true;
  }
  const unsigned rest = static_cast<unsigned>(bits % 32);
  return whole < a.size() && rest != 0 && (a[whole] & ((Limb{1} << rest) - 1)) != 0;
}

void multiply_add_limb(Limbs& a, Limb factor, Limb addend) {
  // The addend enters as the first carry, so an empty a with addend 7 becomes {7}.
  std::uint64_t carry = addend;
  for (Limb& limb : a) {
    const std::uint64_t t = std::uint64_t{limb} * factor + carry;
    limb = static_cast<Limb>(t);
    carry = t >> 32;
  }
  if (carry != 0) a.push_back(static_cast<Limb>(carry));
  trim(a);
}

Limb divide_by_limb(Limbs& a, Limb divisor) {
  std::uint64_t remainder = 0;
  for (std::size_t i = a.size(); i-- > 0;) {
    // The remainder stays below the divisor, so each quotient fits one limb. {0, 1} divided by 10
    // gives 0 remainder 1, then 2^32 / 10 = 429496729 remainder 6.
    const std::uint64_t current = (remainder << 32) | a[i];
    a[i] = static_cast<Limb>(current / divisor);
    remainder = current % divisor;
  }
  trim(a);
  return static_cast<Limb>(remainder);
}

}  // namespace reference::magnitude
