// The square root of a BigFloat: the integer square root of its mantissa, widened so that the
// root has two bits beyond the precision, with the remainder as the sticky rest.
#include <algorithm>
#include <cassert>

#include "reference/big_float_functions.hpp"
#include "rounding.hpp"

namespace reference {

namespace {

// floor(sqrt(n)) for n >= 0, by Newton's iteration from above: it decreases strictly until it
// reaches the root.
BigInt integer_sqrt(const BigInt& n) {
  if (n.is_zero()) return n;
  BigInt x = BigInt(1) << ((n.bit_length() + 1) / 2);
  while (true) {
    BigInt next = (x + divmod_truncating(n, x).quotient) >> 1;
    if (next >= x) return x;
    x = std::move(next);
  }
}

}  // namespace

BigFloat sqrt(const BigFloat& x) {
  assert(x.value().signum() >= 0);
  const std::int64_t precision = x.precision();
  if (x.value().is_zero()) return x;
  // m * 2^e = (m * 2^s) * 2^(e-s) with e - s even and m * 2^s of 2 (precision + 2) bits or more.
  const BigInt& m = x.value().mantissa();
  std::int64_t s = std::max<std::int64_t>(0, 2 * (precision + 2) - m.bit_length());
  if ((x.value().exponent() - s) % 2 != 0) ++s;
  const BigInt widened = m << s;
  detail::Truncated root{integer_sqrt(widened), (x.value().exponent() - s) / 2, false};
  root.inexact = root.integer * root.integer != widened;
  return BigFloat(detail::round_to_precision(root, false, precision), precision);
}

}  // namespace reference
