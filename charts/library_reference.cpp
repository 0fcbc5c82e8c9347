#include "charts/library_reference.hpp"

#include <cmath>
#include <map>
#include <vector>

#include "reference/big_float.hpp"
#include "reference/big_float_functions.hpp"
#include "reference/dyadic.hpp"
#include "reference/rational.hpp"

namespace charts {

namespace {

using reference::BigFloat;
using reference::BigInt;
using reference::Dyadic;

constexpr std::int64_t bits = LibraryReference::reference_bits;

BigFloat big(const BigInt& value) {
  return BigFloat(Dyadic(value), bits);
}

// e^-x for x = halves / 2; each x is asked for several times.
const BigFloat& exp_of_minus(std::int32_t halves) {
  static std::map<std::int32_t, BigFloat> known;
  auto found = known.find(halves);
  if (found == known.end()) {
    found =
        known.emplace(halves, reference::exp(BigFloat(Dyadic(BigInt(-halves), -1), bits))).first;
  }
  return found->second;
}

// ln(a) for a > 0 by Newton's method on e^z = a, z + a e^-z - 1, from the double logarithm:
// each step doubles the correct bits, so six steps take the 53 of the start past reference_bits.
BigFloat newton_log(const BigFloat& a, double start) {
  const BigFloat one = big(1);
  BigFloat z(Dyadic::from_double(start), bits);
  for (int step = 0; step < 6; ++step) z = z + a * reference::exp(-z) - one;
  return z;
}

// ln(p) for a small prime p, once for each.
const BigFloat& log_of_prime(std::int64_t p) {
  static std::map<std::int64_t, BigFloat> known;
  auto found = known.find(p);
  if (found == known.end()) {
    found = known.emplace(p, newton_log(big(p), std::log(static_cast<double>(p)))).first;
  }
  return found->second;
}

std::vector<std::int64_t> small_primes() {
  std::vector<std::int64_t> primes;
  for (std::int64_t n = 2; n < 200; ++n) {
    bool prime = true;
    for (std::int64_t p : primes) prime = prime && n % p != 0;
    if (prime) primes.push_back(n);
  }
  return primes;
}

// ln(n) for n > 0: the logarithms of its prime factors below 200, and Newton's method for what
// is left. The largest term |x|^m / m! of the grid's x = h / 2 has no other factors.
BigFloat log_of(BigInt n) {
  static const std::vector<std::int64_t> primes = small_primes();
  BigFloat sum = big(0);
  for (std::int64_t p : primes) {
    for (;;) {
      const reference::DivMod d = reference::divmod_truncating(n, BigInt(p));
      if (!d.remainder.is_zero()) break;
      n = d.quotient;
      sum = sum + log_of_prime(p);
    }
  }
  if (n == BigInt(1)) return sum;
  const BigFloat rest = big(n);
  return sum + newton_log(rest, std::log(rest.to_double()));
}

}  // namespace

double LibraryReference::nearest(const Rational& q) {
  return reference::Rational(q.numerator, q.denominator).to_double();
}

double LibraryReference::exp_nearest(std::int32_t halves) {
  return (big(1) / exp_of_minus(halves)).to_double();
}

double LibraryReference::deviation_percent(const Rational& s, std::int32_t halves) {
  const BigFloat ratio = big(s.numerator) / big(s.denominator) * exp_of_minus(halves);
  const BigFloat deviation = ratio - big(1);
  const BigFloat magnitude = deviation < big(0) ? -deviation : deviation;
  return (magnitude * big(100)).to_double();
}

double LibraryReference::log10_nearest(const Rational& m, std::int32_t halves) {
  // log10(m / e^x) = (ln m - x) / ln 10.
  const BigFloat x(Dyadic(BigInt(halves), -1), bits);
  const BigFloat log_m = log_of(m.numerator) - log_of(m.denominator);
  return ((log_m - x) / (log_of_prime(2) + log_of_prime(5))).to_double();
}

}  // namespace charts
