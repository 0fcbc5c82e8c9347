// Decimal texts: exact positional digits of a dyadic fraction, reading a typed number exactly,
// and correct rounding to significant digits.
#include "reference/decimal_text.hpp"

#include <cassert>
#include <charconv>
#include <limits>

namespace reference {

namespace {

bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

int hex_digit_value(char c) {
  if (is_digit(c)) return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

BigInt power_of_ten(std::int64_t n) {
  return pow(BigInt(10), n);
}

// floor(x / 2^18) for either sign: an arithmetic shift.
std::int64_t floor_div_2_18(std::int64_t x) {
  return x >> 18;
}

// The text after E: [+|-] (digits | $ hexdigits), the whole rest of the text. Limits as
// parse_real: a decimal value below 2^31, a hexadecimal one of at most 32 bits.
std::optional<std::int64_t> read_exponent(std::string_view text) {
  const bool negate = !text.empty() && text.front() == '-';
  if (negate || (!text.empty() && text.front() == '+')) text.remove_prefix(1);
  std::int64_t value = 0;
  if (!text.empty() && text.front() == '$') {
    text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    std::uint64_t bits = 0;
    for (const char c : text) {
      const int digit = hex_digit_value(c);
      if (digit < 0) return std::nullopt;
      bits = bits * 16 + static_cast<std::uint64_t>(digit);
      if (bits > std::numeric_limits<std::uint32_t>::max()) return std::nullopt;
    }
    value = static_cast<std::int32_t>(static_cast<std::uint32_t>(bits));  // $FFFFFFFF is -1
  } else {
    if (text.empty()) return std::nullopt;
    for (const char c : text) {
      if (!is_digit(c)) return std::nullopt;
      value = value * 10 + (c - '0');
      if (value >= (std::int64_t{1} << 31)) return std::nullopt;
    }
  }
  return negate ? -value : value;
}

}  // namespace

std::string exact_decimal(const Dyadic& value) {
  if (value.exponent() >= 0) return (value.mantissa() << value.exponent()).to_decimal();
  // m * 2^-k = m * 5^k / 10^k: the digits of m * 5^k with the point k places from the right.
  const std::int64_t k = -value.exponent();
  std::string digits = (abs(value.mantissa()) * pow(BigInt(5), k)).to_decimal();
  const auto places = static_cast<std::size_t>(k);
  if (digits.size() <= places) digits.insert(0, places + 1 - digits.size(), '0');
  digits.insert(digits.size() - places, 1, '.');
  return value.signum() < 0 ? "-" + digits : digits;
}

std::optional<Rational> parse_decimal(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  const bool negative = !text.empty() && text.front() == '-';
  if (negative || (!text.empty() && text.front() == '+')) text.remove_prefix(1);

  std::string digits;
  std::size_t i = 0;
  while (i < text.size() && is_digit(text[i])) digits += text[i++];
  const bool has_integer_digits = i > 0;
  std::int64_t fraction_digits = 0;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && is_digit(text[i])) {
      digits += text[i++];
      ++fraction_digits;
    }
  } else if (!has_integer_digits) {
    return std::nullopt;
  }
  std::int64_t exponent = 0;
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
    const std::optional<std::int64_t> read = read_exponent(text.substr(i + 1));
    if (!read) return std::nullopt;
    exponent = *read;
  } else if (i < text.size()) {
    return std::nullopt;
  }

  const std::int64_t q = exponent - fraction_digits;
  if (static_cast<std::int64_t>(digits.size()) > max_decimal_digits || q > max_decimal_digits ||
      q < -max_decimal_digits) {
    return std::nullopt;
  }
  // "." alone reads as 0, as parse_real reads it.
  BigInt mantissa = digits.empty() ? BigInt() : *BigInt::from_decimal(digits);
  if (negative) mantissa = -mantissa;
  if (q >= 0) return Rational(mantissa * power_of_ten(q));
  return Rational(mantissa, power_of_ten(-q));
}

SignificantDigits significant_digits(const Rational& value, int count) {
  assert(count >= 1);
  if (value.is_zero()) return {false, std::string(static_cast<std::size_t>(count), '0'), 0};
  const BigInt lowest = power_of_ten(count - 1);
  const BigInt highest = lowest * 10;

  // The decimal exponent d of the leading digit, 10^d <= |v| < 10^(d+1), starts from
  // floor(k * log10 2) with 78913 / 2^18 for log10 2, and is put right by the digits it gives.
  std::int64_t d = floor_div_2_18(value.floor_log2() * 78913);
  DivMod scaled;
  BigInt denominator;
  while (true) {
    // |v| * 10^s with s = count - 1 - d lies in [10^(count-1), 10^count) when d is right.
    const std::int64_t s = count - 1 - d;
    const BigInt numerator =
        s >= 0 ? abs(value.numerator()) * power_of_ten(s) : abs(value.numerator());
    denominator = s < 0 ? value.denominator() * power_of_ten(-s) : value.denominator();
    scaled = divmod_truncating(numerator, denominator);
    if (scaled.quotient < lowest) {
      --d;
    } else if (scaled.quotient >= highest) {
      ++d;
    } else {
      break;
    }
  }

  BigInt& kept = scaled.quotient;
  const auto half = (scaled.remainder << 1) <=> denominator;
  if (half > 0 || (half == 0 && kept.bit(0))) {
    kept += 1;
    if (kept == highest) {
      kept = lowest;
      ++d;
    }
  }
  return {value.signum() < 0, kept.to_decimal(), d};
}

std::string scientific_text(const Rational& value, int count) {
  const SignificantDigits rounded = significant_digits(value, count);
  std::string text = rounded.negative ? "-" : "";
  text += rounded.digits.front();
  if (rounded.digits.size() > 1) {
    text += '.';
    text.append(rounded.digits, 1);
  }
  text += rounded.exponent < 0 ? "E-" : "E+";
  const std::int64_t magnitude = rounded.exponent < 0 ? -rounded.exponent : rounded.exponent;
  char buffer[24];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, magnitude).ptr;
  if (end - buffer < 2) text += '0';
  text.append(buffer, end);
  return text;
}

}  // namespace reference
