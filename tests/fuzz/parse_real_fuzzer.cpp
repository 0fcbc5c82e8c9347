// parse_real on arbitrary text. It never throws or crashes; a failure is the value zero (all
// six bytes) with a position inside the text or one past it; every accepted text fits the
// syntax. A recogniser written here from the syntax, reading the digits and the value exactly,
// predicts the outcome: acceptance, or the position of the failure. An accepted text of at most
// twelve significant digits with -17 <= q <= 0 gives the Real6 nearest its decimal value; any
// other accepted value lies within a few units per reading step of its decimal value.
#include <gmpxx.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "fuzz_check.hpp"
#include "numdemo/real6_text.hpp"
#include "support/exact_reference.hpp"

namespace {

using numdemo::Real6;
using numdemo::fuzzing::quoted;
using numdemo::testing::exact_value;
using numdemo::testing::hex;

const mpq_class& largest_real6() {
  static const mpq_class largest =
      exact_value(Real6::from_bytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}));
  return largest;
}

// The running value and the scaling round at every step, so near the top of the range the
// recogniser cannot tell on which side a value falls; a relative band this wide around the
// largest Real6 is left open (the rounding of 255 digit steps stays far inside it).
const mpq_class& band_below() {
  static const mpq_class below = largest_real6() * mpq_class(0xFFFFFF, 0x1000000);
  return below;
}
const mpq_class& band_above() {
  static const mpq_class above = largest_real6() * mpq_class(0x1000001, 0x1000000);
  return above;
}

mpq_class power_of_ten(long q) {
  mpz_class power;
  mpz_ui_pow_ui(power.get_mpz_t(), 10, static_cast<unsigned long>(q < 0 ? -q : q));
  return q < 0 ? mpq_class(1, power) : mpq_class(power);
}

// The text as the syntax reads it, with the range rules that stop the reading.
struct Reading {
  bool fits_syntax = true;
  // The first thing that decides the outcome, in reading order: a failure at a position, or a
  // step whose outcome the recogniser cannot decide. Neither: the text is accepted.
  std::optional<std::size_t> failure_position;
  bool undecided = false;

  bool negative = false;
  mpz_class digits;  // every digit before and after the point, as one integer
  int digit_count = 0;
  int fraction_digits = 0;
  long exponent = 0;
  long q = 0;
};

class Recogniser {
 public:
  explicit Recogniser(std::string_view text) : text_(text) {}

  Reading read() {
    while (next_is(' ')) ++i_;
    r_.negative = next_is('-');
    if (r_.negative || next_is('+')) ++i_;

    const int integer_digits = read_digits();
    if (next_is('.')) {
      ++i_;
      r_.fraction_digits = read_digits();
    } else if (integer_digits == 0) {
      return syntax_failure();
    }

    if (next_is('E') || next_is('e')) {
      ++i_;
      if (!read_exponent()) return syntax_failure();
    }
    if (i_ != text_.size()) return syntax_failure();

    // The whole text has been read; what remains are the ranges.
    const std::size_t past_end = text_.size() + 1;
    r_.q = r_.exponent - r_.fraction_digits;
    if (r_.exponent < -63 || r_.exponent > 63 || r_.q < -74 || r_.q > 38) {
      fail_at(past_end);
    } else {
      const mpq_class value = mpq_class(r_.digits) * power_of_ten(r_.q);
      if (value > band_above()) {
        fail_at(past_end);
      } else if (value >= band_below()) {
        undecided();
      }
    }
    return r_;
  }

 private:
  bool next_is(char c) const { return i_ < text_.size() && text_[i_] == c; }
  std::optional<int> next_digit(int base) const {
    if (i_ == text_.size()) return std::nullopt;
    const char c = text_[i_];
    int value = -1;
    if (c >= '0' && c <= '9') value = c - '0';
    if (base == 16 && c >= 'A' && c <= 'F') value = c - 'A' + 10;
    if (base == 16 && c >= 'a' && c <= 'f') value = c - 'a' + 10;
    if (value < 0) return std::nullopt;
    return value;
  }

  void fail_at(std::size_t position) {
    if (!r_.failure_position && !r_.undecided) r_.failure_position = position;
  }
  void undecided() {
    if (!r_.failure_position) r_.undecided = true;
  }
  Reading syntax_failure() {
    r_.fits_syntax = false;
    fail_at(i_ + 1);
    return r_;
  }

  // A run of decimal digits into the running value. The digit whose step takes the running
  // value beyond the range ends the reading right after it.
  int read_digits() {
    int count = 0;
    while (const std::optional<int> digit = next_digit(10)) {
      const mpq_class ten_times(r_.digits * 10);
      if (ten_times > band_above()) {
        fail_at(i_ + 2);
      } else if (ten_times >= band_below()) {
        undecided();
      }
      r_.digits = r_.digits * 10 + *digit;
      ++r_.digit_count;
      ++count;
      ++i_;
    }
    return count;
  }

  // After the E: an optional sign, then decimal digits or "$" and hexadecimal digits, at least
  // one. A decimal digit is not read when the value so far is 2^28 or more or the new value
  // would reach 2^31; a hexadecimal digit is not read when the value would need a 33rd bit.
  // Digits past such a stop still count for the syntax.
  bool read_exponent() {
    const bool negate = next_is('-');
    if (negate || next_is('+')) ++i_;
    const bool hexadecimal = next_is('$');
    if (hexadecimal) ++i_;
    const int base = hexadecimal ? 16 : 10;
    std::int64_t value = 0;
    bool stopped = false;
    int count = 0;
    while (const std::optional<int> digit = next_digit(base)) {
      const std::int64_t longer = value * base + *digit;
      const bool refused =
          hexadecimal ? longer > 0xFFFF'FFFF : (value >= (1 << 28) || longer >= (1LL << 31));
      if (refused && !stopped) {
        fail_at(i_ + 1);
        stopped = true;
      }
      if (!stopped) value = longer;
      ++count;
      ++i_;
    }
    if (count == 0) return false;
    // A hexadecimal exponent is a 32-bit two's-complement number: $FFFFFFFF is -1.
    if (hexadecimal) value = static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
    r_.exponent = static_cast<long>(negate ? -value : value);
    return true;
  }

  std::string_view text_;
  std::size_t i_ = 0;
  Reading r_;
};

void check_value(std::string_view text, const Reading& reading, Real6 value) {
  mpq_class exact = mpq_class(reading.digits) * power_of_ten(reading.q);
  if (reading.negative) exact = -exact;

  if (value.is_zero()) {
    FUZZ_CHECK(value.bytes() == Real6::Bytes{}, "a zero has all six bytes 0", quoted(text),
               " gives ", hex(value));
  } else {
    FUZZ_CHECK(value.sign() == reading.negative, "the sign follows the text", quoted(text),
               " gives ", hex(value));
  }

  static const mpz_class twelve_digits("1000000000000");
  if (reading.digits < twelve_digits && reading.q >= -17 && reading.q <= 0) {
    const std::optional<Real6> nearest = numdemo::testing::nearest_real6(exact);
    FUZZ_CHECK(
        nearest && value.bytes() == nearest->bytes(),
        "a text of at most twelve significant digits with -17 <= q <= 0 gives the nearest Real6",
        quoted(text), " gives ", hex(value), ", the nearest is ",
        nearest ? hex(*nearest) : "beyond the range");
    return;
  }

  // Otherwise each digit step and the scaling may each cost a few units in the last place.
  const mpq_class magnitude = abs(exact);
  if (magnitude == 0) {
    FUZZ_CHECK(value.is_zero(), "no digit but zeros gives zero", quoted(text), " gives ",
               hex(value));
  } else if (magnitude >= numdemo::testing::power_of_two(-126)) {
    const mpq_class bound =
        mpq_class(3 * reading.digit_count + 24) * numdemo::testing::power_of_two(-39);
    FUZZ_CHECK(!value.is_zero() && numdemo::testing::relative_error(value, exact) <= bound,
               "the value lies near the text's decimal value", quoted(text), " gives ", hex(value),
               ", exactly ", exact.get_str());
  } else if (magnitude < numdemo::testing::power_of_two(-130)) {
    FUZZ_CHECK(value.is_zero(), "a value far below the smallest Real6 gives zero", quoted(text),
               " gives ", hex(value));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // A text holds at most 255 characters.
  const std::string_view text(reinterpret_cast<const char*>(data), size < 255 ? size : 255);
  const numdemo::ParsedReal parsed = numdemo::parse_real(text);
  const Reading reading = Recogniser(text).read();

  if (parsed.position != 0) {
    FUZZ_CHECK(parsed.value.bytes() == Real6::Bytes{}, "a failure gives the value 0", quoted(text),
               " gives ", hex(parsed.value), " at position ", parsed.position);
    FUZZ_CHECK(parsed.position <= text.size() + 1, "the position lies in the text or just past it",
               quoted(text), " gives position ", parsed.position);
  } else {
    FUZZ_CHECK(reading.fits_syntax, "an accepted text fits the syntax", quoted(text));
  }

  if (reading.failure_position) {
    FUZZ_CHECK(parsed.position == *reading.failure_position, "the failure's position", quoted(text),
               " gives position ", parsed.position, ", expected ", *reading.failure_position);
  } else if (!reading.undecided) {
    FUZZ_CHECK(parsed.position == 0, "a text that fits the syntax and the ranges is accepted",
               quoted(text), " gives position ", parsed.position);
    check_value(text, reading, parsed.value);
  } else if (parsed.position == 0) {
    check_value(text, reading, parsed.value);
  }
  return 0;
}
