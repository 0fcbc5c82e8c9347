// Long division of limb vectors (Knuth's algorithm D): each quotient limb is estimated from the
// top two limbs of the running remainder and the top limb of the divisor, which is first shifted
// so that its highest bit is set; the estimate is then at most two too large, the two-limb test
// corrects it almost always, and a final add-back covers the rest.
#include <bit>
#include <cassert>

#include "magnitude.hpp"

namespace reference::magnitude {

namespace {

// a * 2^shift for shift < 32, with exactly `size` limbs (the caller knows the top ones fit).
Limbs shifted_into(const Limbs& a, unsigned shift, std::size_t size) {
  Limbs shifted(size, 0);
  for (std::size_t i = 0; i < a.size(); ++i) {
    shifted[i] |= static_cast<Limb>(a[i] << shift);
    if (shift != 0 && i + 1 < size) shifted[i + 1] = a[i] >> (32 - shift);
  }
  return shifted;
}

}  // namespace

Division divide(const Limbs& u, const Limbs& v) {
  assert(!v.empty());
  if (compare(u, v) < 0) return {{}, u};
  if (v.size() == 1) {
    Division result{u, {}};
    const Limb remainder = divide_by_limb(result.quotient, v[0]);
    if (remainder != 0) result.remainder.push_back(remainder);
    return result;
  }

  const std::size_t n = v.size();
  const std::size_t m = u.size() - n;
  const auto shift = static_cast<unsigned>(std::countl_zero(v.back()));
  const Limbs vn = shifted_into(v, shift, n);
  Limbs un = shifted_into(u, shift, u.size() + 1);
  Limbs quotient(m + 1, 0);
  constexpr std::uint64_t base = std::uint64_t{1} << 32;

  for (std::size_t j = m + 1; j-- > 0;) {
    const std::uint64_t top = (std::uint64_t{un[j + n]} << 32) | un[j + n - 1];
    std::uint64_t estimate = top / vn[n - 1];
    std::uint64_t rest = top % vn[n - 1];
    while (estimate >= base || estimate * vn[n - 2] > ((rest << 32) | un[j + n - 2])) {
      --estimate;
      rest += vn[n - 1];
      if (rest >= base) break;
    }

    // un[j .. j+n] -= estimate * vn, with a signed running borrow.
    std::int64_t borrow = 0;
    std::int64_t t = 0;
    for (std::size_t i = 0; i < n; ++i) {
      const std::uint64_t product = estimate * vn[i];
      t = static_cast<std::int64_t>(un[i + j]) - borrow -
          static_cast<std::int64_t>(product & 0xFFFF'FFFF);
      un[i + j] = static_cast<Limb>(t);
      borrow = static_cast<std::int64_t>(product >> 32) - (t >> 32);
    }
    t = static_cast<std::int64_t>(un[j + n]) - borrow;
    un[j + n] = static_cast<Limb>(t);

    if (t < 0) {
      // The estimate was one too large: add the divisor back once.
      --estimate;
      std::uint64_t carry = 0;
      for (std::size_t i = 0; i < n; ++i) {
        const std::uint64_t sum = std::uint64_t{un[i + j]} + vn[i] + carry;
        un[i + j] = static_cast<Limb>(sum);
        carry = sum >> 32;
      }
      un[j + n] = static_cast<Limb>(un[j + n] + carry);
    }
    quotient[j] = static_cast<Limb>(estimate);
  }

  trim(quotient);
  un.resize(n);
  trim(un);
  return {quotient, shift_right(un, shift)};
}

}  // namespace reference::magnitude
