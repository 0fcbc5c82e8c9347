/*
 * Turns a typed text into a Real6 or a German refusal, and measures how far the number read lies
 * from the number typed. An operand's first character picks the hex or the decimal reader; both
 * return a value with an empty message, or a message without a value. Measuring is a separate
 * second step on a text already accepted: it parses the same text again as an exact rational and
 * holds the Real6 and the nearest double against it. Nothing is kept between calls.
 */
#include "werkstatt/number_input.hpp"

#include <algorithm>

#include "numdemo/real6_hex.hpp"
#include "numdemo/real6_text.hpp"
#include "reference/decimal_text.hpp"
#include "reference/dyadic.hpp"
#include "reference/real6_rounding.hpp"
#include "reference/real6_units.hpp"

namespace werkstatt {

namespace {

// "„text“", shortened in the middle when it is long, for the messages.
std::string quoted(std::string_view text) {
  // Lengths are in bytes: 40 stay whole, while of 41 the first 20 and the last 12 remain and the
  // ellipsis replaces 9.
  if (text.size() > 40) {
    return "„" + std::string(text.substr(0, 20)) + "…" +
           std::string(text.substr(text.size() - 12)) + "“";
  }
  return "„" + std::string(text) + "“";
}

bool is_hex_digit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

// The character at byte `at` (from 1) of a UTF-8 text, whole, and its place counted in
// characters: parse_real counts bytes, and one byte of "×" alone is no character at all.
struct Character {
  std::size_t place = 0;
  std::string_view text;
};

// `at` must lie in 1..text.size(); read_decimal sorts out 0 and a stop behind the end before it
// calls this.
Character character_at(std::string_view text, std::size_t at) {
  // UTF-8 continuation bytes have the form 10xxxxxx. Past the end the answer is false, which stops
  // the search for `end`.
  const auto continues = [&](std::size_t i) {
    return i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80;
  };
  // In "2×3" the sign takes bytes 2 and 3: `at` 2 or 3 both give start 1, end 3 and place 2.
  std::size_t start = at - 1;
  while (start > 0 && continues(start)) --start;
  std::size_t end = start + 1;
  while (continues(end)) ++end;
  std::size_t place = 1;
  for (std::size_t i = 0; i < start; ++i) place += continues(i) ? 0U : 1U;
  return {place, text.substr(start, end - start)};
}

ReadValue refused(std::string text) {
  return {std::nullopt, std::move(text)};
}

}  // namespace

ReadValue read_decimal(std::string_view text) {
  if (text.empty()) return refused("Bitte eine Zahl eingeben.");
  if (text.size() > longest_input) {
    return refused("Höchstens 255 Zeichen, so viele wie eine Eingabezeile der Programme.");
  }
  const numdemo::ParsedReal parsed = numdemo::parse_real(text);
  // Position 0 means that the whole text was read; otherwise it is the byte, from 1, where parsing
  // stopped.
  if (parsed.position == 0) return {parsed.value, {}};
  const std::size_t at = parsed.position;
  if (at > text.size()) {
    return refused(quoted(text) +
                   " liest das Programm nicht: es hält hinter dem letzten Zeichen an. Die Zahl "
                   "ist unvollständig oder liegt außerhalb des Bereichs von Real6 (größter Wert "
                   "etwa 1.7·10³⁸).");
  }
  const Character stop = character_at(text, at);
  return refused(quoted(text) + " liest das Programm nicht: es hält bei Zeichen " +
                 std::to_string(stop.place) + " an, " + quoted(stop.text) + ".");
}

ReadValue read_hex(std::string_view text) {
  // Digits are checked before the length, so "12G" is refused for its G. Only ASCII digits precede
  // the first bad byte, so its byte index is also its place in characters.
  const auto bad = std::find_if_not(text.begin(), text.end(), is_hex_digit);
  if (bad != text.end()) {
    return refused("Nur Hexziffern 0–9 und A–F: Zeichen " + std::to_string(bad - text.begin() + 1) +
                   " von " + quoted(text) + " ist keine.");
  }
  // An empty text passes the digit check and is refused here, with a count of 0.
  if (text.size() != 12) {
    return refused("Zwölf Hexziffern, zwei je Byte in Speicherreihenfolge: " + quoted(text) +
                   " hat " + std::to_string(text.size()) + ".");
  }
  return {numdemo::real6_from_hex(text), {}};
}

ReadValue read_operand(std::string_view text) {
  if (text.starts_with('#')) return read_hex(text.substr(1));
  return read_decimal(text);
}

reference::Rational error_in_double_ulps(const reference::Rational& value,
                                         const reference::Rational& reference) {
  // For a reference of 10, floor_log2 is 3 and the unit 2^-49; for 2^-1060 the difference would be
  // -1112, so -1074 holds.
  const std::int64_t power = std::max<std::int64_t>(reference.floor_log2() - 52, -1074);
  return (value - reference) / reference::Rational(reference::Dyadic(1, power));
}

InputRounding rounding_of_input(std::string_view text, numdemo::Real6 value) {
  InputRounding rounding;
  // parse_real took the text, so parse_decimal does too: it reads the same syntax, and the
  // program's line holds fewer digits than it allows.
  rounding.exact = *reference::parse_decimal(text);
  rounding.nearest_double = rounding.exact.to_double();
  const reference::Rational read(reference::Dyadic::from_real6(value));
  rounding.absolute_error = read - rounding.exact;
  // parse_real refuses what overflows, so a nearest value exists.
  rounding.nearest_real6 = reference::nearest_real6(rounding.exact).value_or(value);
  // Zeros can differ in their words and still be the same number, so two zeros count as a match.
  rounding.is_nearest = rounding.nearest_real6.word() == value.word() ||
                        (rounding.nearest_real6.is_zero() && value.is_zero());
  // A typed zero has no magnitude to take a unit from: the errors in units and `underflow` keep
  // their defaults.
  if (!rounding.exact.is_zero()) {
    rounding.underflow = value.is_zero();
    rounding.real6_ulps = reference::error_in_real6_ulps(read, rounding.exact);
    rounding.double_ulps = error_in_double_ulps(
        reference::Rational(reference::Dyadic::from_double(rounding.nearest_double)),
        rounding.exact);
  }
  return rounding;
}

}  // namespace werkstatt
