// parse_real: a typed text to a Real6, or the position where the text stops making sense.
//
// Syntax:  blanks  [+|-]  (digits [. digits*] | . digits*)  [(E|e) [+|-] (digits | $ hexdigits)]
// and nothing after. Every step of the value is a Real6 operation; nothing here throws, so a
// value beyond the range is a failure like a syntax error and never stops the program.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string_view>

#include "numdemo/real6_hex.hpp"
#include "numdemo/real6_text.hpp"

namespace numdemo {

namespace {

constexpr std::int64_t largest_exponent = 63;
constexpr std::int64_t largest_q = 38;
constexpr std::int64_t smallest_q = -74;
// The most that one scale_decimal can divide by; a q below it is applied in two steps.
constexpr int deepest_single_scale = -36;

bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

// Whether a * b would stop with 205. The window and rounding of a product depend on the two
// mantissas alone, so the product with a's exponent byte lowered by two has the same mantissa
// and an exponent byte exactly two lower; that one is formed where it can neither overflow nor
// underflow, and only when the plain exponent sum leaves the outcome open.
bool product_overflows(Real6 a, Real6 b) {
  if (a.is_zero() || b.is_zero()) return false;
  const int sum = static_cast<int>(a.exponent()) + static_cast<int>(b.exponent()) - 128;
  // Normalising lowers the sum by at most one and rounding raises it by at most one.
  if (sum < 255) return false;
  if (sum > 256) return true;
  const Real6 lowered = a.with_exponent(a.exponent() - 2) * b;
  return static_cast<int>(lowered.exponent()) + 2 > 255;
}

class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}

  bool at_end() const { return next_ == text_.size(); }
  bool next_is(char c) const { return !at_end() && text_[next_] == c; }
  bool next_is_digit() const { return !at_end() && is_digit(text_[next_]); }
  char next() const { return text_[next_]; }
  void skip() { ++next_; }
  std::size_t index() const { return next_; }

  // The failure: value 0 and the position, counted from 1, of the first character not read.
  ParsedReal failure() const {
    constexpr std::size_t largest_position = std::numeric_limits<std::uint16_t>::max();
    const std::size_t position = next_ + 1 < largest_position ? next_ + 1 : largest_position;
    return {Real6{}, static_cast<std::uint16_t>(position)};
  }

 private:
  std::string_view text_;
  std::size_t next_ = 0;
};

// Reads a run of decimal digits into the running value, acc := acc * 10.0 + digit. Returns false,
// having read the digit, when that digit takes the running value beyond the range. Only the
// multiplication can overflow: once acc * 10 has the top exponent byte, a digit is 40 or more
// binades smaller and the addition returns acc * 10 unchanged.
bool read_digits(Reader& reader, Real6& acc) {
  while (reader.next_is_digit()) {
    const Real6 digit = real(reader.next() - '0');
    reader.skip();
    if (product_overflows(acc, real_ten)) return false;
    acc = acc * real_ten + digit;
  }
  return true;
}

// Reads the exponent after E: an optional sign, then decimal digits or $ and hexadecimal digits.
// Returns false at the first character that does not fit or at a digit the value cannot take:
// a decimal digit that would bring it to 2^31 (which also stops every digit after a value of
// 2^28 or more), a hexadecimal digit that would need a 33rd bit.
bool read_exponent(Reader& reader, std::int64_t& exponent) {
  const bool negate = reader.next_is('-');
  if (negate || reader.next_is('+')) reader.skip();

  std::int64_t value = 0;
  if (reader.next_is('$')) {
    reader.skip();
    const std::size_t first = reader.index();
    std::uint64_t bits = 0;
    for (int digit; !reader.at_end() && (digit = hex_digit_value(reader.next())) >= 0;) {
      const std::uint64_t longer = bits * 16 + static_cast<std::uint64_t>(digit);
      if (longer > std::numeric_limits<std::uint32_t>::max()) return false;
      bits = longer;
      reader.skip();
    }
    if (reader.index() == first) return false;
    // 32-bit two's complement: $FFFFFFFF is -1.
    value = static_cast<std::int32_t>(static_cast<std::uint32_t>(bits));
  } else {
    const std::size_t first = reader.index();
    while (reader.next_is_digit()) {
      const std::int64_t longer = value * 10 + (reader.next() - '0');
      if (longer >= (std::int64_t{1} << 31)) return false;
      value = longer;
      reader.skip();
    }
    if (reader.index() == first) return false;
  }
  exponent = negate ? -value : value;
  return true;
}

}  // namespace

ParsedReal parse_real(std::string_view text) {
  Reader reader(text);
  while (reader.next_is(' ')) reader.skip();
  const bool negative = reader.next_is('-');
  if (negative || reader.next_is('+')) reader.skip();

  // All digits before and after the point form one running value.
  Real6 acc;
  const std::size_t integer_start = reader.index();
  if (!read_digits(reader, acc)) return reader.failure();
  const bool has_integer_digits = reader.index() > integer_start;
  std::int64_t fraction_digits = 0;
  if (reader.next_is('.')) {
    reader.skip();
    const std::size_t fraction_start = reader.index();
    if (!read_digits(reader, acc)) return reader.failure();
    fraction_digits = static_cast<std::int64_t>(reader.index() - fraction_start);
  } else if (!has_integer_digits) {
    return reader.failure();
  }

  std::int64_t exponent = 0;
  if (reader.next_is('E') || reader.next_is('e')) {
    reader.skip();
    if (!read_exponent(reader, exponent)) return reader.failure();
  }
  if (!reader.at_end()) return reader.failure();
  if (exponent < -largest_exponent || exponent > largest_exponent) return reader.failure();

  const std::int64_t q = exponent - fraction_digits;
  if (q < smallest_q || q > largest_q) return reader.failure();

  Real6 value;
  if (q >= 0) {
    if (product_overflows(acc, power_of_ten(static_cast<unsigned>(q)))) return reader.failure();
    value = scale_decimal(acc, static_cast<int>(q));
  } else if (q < deepest_single_scale) {
    value = scale_decimal(scale_decimal(acc, deepest_single_scale),
                          static_cast<int>(q) - deepest_single_scale);
  } else {
    value = scale_decimal(acc, static_cast<int>(q));
  }
  // Zero stays zero with the sign bit clear.
  if (negative && !value.is_zero()) value = value.with_sign_flipped();
  return {value, 0};
}

}  // namespace numdemo
