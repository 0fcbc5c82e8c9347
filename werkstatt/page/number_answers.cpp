// zahl.html's answers: a Real6 taken apart, a bit flipped, and one operation checked.
#include <array>
#include <string>

#include <cmath>

#include "numdemo/real6_hex.hpp"
#include "reference/decimal_text.hpp"
#include "reference/dyadic.hpp"
#include "reference/real6_units.hpp"
#include "werkstatt/arithmetic_check.hpp"
#include "werkstatt/json_text.hpp"
#include "werkstatt/number_anatomy.hpp"
#include "werkstatt/number_input.hpp"
#include "werkstatt/page/page_answers.hpp"
#include "werkstatt/value_texts.hpp"

namespace werkstatt {

namespace {

// Writes the value for a key already written: a missing neighbour or result becomes null, so the
// key never stands without a value.
void optional_hex(JsonText& json, const std::optional<numdemo::Real6>& value) {
  if (value) {
    json.string(numdemo::hex_digits(*value));
  } else {
    json.null();
  }
}

// Takes the neighbour apart in turn, just for the text of its exact value.
void optional_exact(JsonText& json, const std::optional<numdemo::Real6>& value) {
  if (value) {
    json.string(take_apart(*value).exact);
  } else {
    json.null();
  }
}

// `decimal_text` is null for a number given by its hex digits or by a flipped bit, and "input" is
// then null. Otherwise it must be the very text that read_decimal turned into `value`, because
// rounding_of_input relies on its having been accepted.
std::string anatomy_answer(numdemo::Real6 value, const std::string* decimal_text) {
  const NumberAnatomy anatomy = take_apart(value);
  const std::string hex = numdemo::hex_digits(value);
  JsonText json;
  json.begin_object();
  json.key("ok").boolean(true);
  json.key("hex").string(hex);
  json.key("bytes").begin_array();
  // Two digits make a byte, so the steps 0, 2, .. 10 give the six bytes in storage order.
  for (std::size_t i = 0; i < 12; i += 2) json.string(hex.substr(i, 2));
  json.end_array();
  json.key("sign").integer(anatomy.negative ? 1 : 0);
  json.key("exponent").integer(anatomy.exponent_byte);
  json.key("zero").boolean(anatomy.is_zero);
  json.key("unbiased");
  // Zero is not of the form 1.f * 2^e, so it gets null here instead of a number that would look
  // like a real exponent.
  if (anatomy.is_zero) {
    json.null();
  } else {
    json.integer(anatomy.unbiased_exponent);
  }
  // The leading 1 of 1.f is not among the stored fraction bits; zero has none, hence 0.
  json.key("hidden").integer(anatomy.is_zero ? 0 : 1);
  json.key("fraction").string(anatomy.fraction_bits);
  json.key("exact").string(anatomy.exact);
  json.key("prev");
  optional_hex(json, anatomy.below);
  json.key("next");
  optional_hex(json, anatomy.above);
  json.key("prev_exact");
  optional_exact(json, anatomy.below);
  json.key("next_exact");
  optional_exact(json, anatomy.above);
  json.key("ulp").string(anatomy.ulp);
  json.key("ulp_power").integer(anatomy.ulp_power);
  json.key("relative_spacing");
  // The spacing is relative to |value|, which zero cannot divide by; the anatomy's empty text
  // becomes null.
  if (anatomy.is_zero) {
    json.null();
  } else {
    json.string(anatomy.relative_spacing);
  }
  json.key("scientific").string(anatomy.scientific);
  json.key("fixed").string(anatomy.fixed);
  json.key("input");
  if (decimal_text == nullptr) {
    json.null();
  } else {
    const InputRounding rounding = rounding_of_input(*decimal_text, value);
    json.begin_object();
    json.key("text").string(*decimal_text);
    // Each error goes out twice: as a double for calculation and as a text made from the exact
    // rational, not from that double.
    json.key("real6_ulps").number(rounding.real6_ulps.to_double());
    json.key("real6_ulps_text").string(signed_text(rounding.real6_ulps));
    json.key("nearest_hex").string(numdemo::hex_digits(rounding.nearest_real6));
    json.key("nearest_exact").string(take_apart(rounding.nearest_real6).exact);
    json.key("is_nearest").boolean(rounding.is_nearest);
    json.key("underflow").boolean(rounding.underflow);
    json.key("absolute_error").number(rounding.absolute_error.to_double());
    json.key("double").number(rounding.nearest_double);
    json.key("double_exact")
        .string(reference::exact_decimal(reference::Dyadic::from_double(rounding.nearest_double)));
    json.key("double_ulps").number(rounding.double_ulps.to_double());
    json.key("double_ulps_text").string(signed_text(rounding.double_ulps));
    json.end_object();
  }
  json.end_object();
  return json.text();
}

// Indexed by the numeric value of Operation, like the list of short names in arithmetic_json: both
// must keep the order of its enumerators.
constexpr std::string_view symbols[] = {"a + b", "a − b", "a × b", "a ÷ b", "√a", "exp(a)"};

// The error of a result in units in the last place of Real6 at the exact result.
std::string ulps_text(const reference::Rational& value,
                      const std::optional<reference::Rational>& exact) {
  // The dash stands for an error that cannot be given; ulps_number has nullopt in the same case,
  // and row writes that as null.
  const std::optional<reference::Rational> error = error_in_ulps(value, exact);
  return error ? signed_text(*error) : "–";
}

std::optional<double> ulps_number(const reference::Rational& value,
                                  const std::optional<reference::Rational>& exact) {
  const std::optional<reference::Rational> error = error_in_ulps(value, exact);
  return error ? std::optional<double>(error->to_double()) : std::nullopt;
}

// One line of the comparison table. `ulps` and `ulps_value` carry the same error as text and as
// number, so callers pass a dash together with nullopt.
void row(JsonText& json, std::string_view name, std::string_view text, std::string_view ulps,
         std::optional<double> ulps_value) {
  json.begin_object();
  json.key("name").string(name);
  json.key("text").string(text);
  json.key("ulps_text").string(ulps);
  json.key("ulps");
  if (ulps_value) {
    json.number(*ulps_value);
  } else {
    json.null();
  }
  json.end_object();
}

// Why there is no exact result.
std::string no_exact_result(const ArithmeticCheck& check) {
  // Called only when check.exact is empty. Operations other than division and square root share
  // the default sentence.
  switch (check.operation) {
    case Operation::divide:
      return "nicht definiert: Division durch null";
    case Operation::square_root:
      return "keine reelle Zahl: Wurzel aus einer negativen Zahl";
    default:
      return "außerhalb jedes Zahlbereichs";
  }
}

// The caption repeats the operands as they were typed, a leading "#" included, while "a" and "b"
// hold the digits of the values read from them. For a unary operation `b_text` is ignored and "b"
// is null.
std::string arithmetic_json(const ArithmeticCheck& check, std::string_view a_text,
                            std::string_view b_text) {
  const bool unary = is_unary(check.operation);
  const std::string symbol(symbols[static_cast<int>(check.operation)]);
  std::string caption = symbol + " mit a = " + std::string(a_text);
  if (!unary) caption += " und b = " + std::string(b_text);

  JsonText json;
  json.begin_object();
  json.key("ok").boolean(true);
  json.key("op").string(std::string_view(std::array<std::string_view, 6>{
      "add", "sub", "mul", "div", "sqrt", "exp"}[static_cast<std::size_t>(check.operation)]));
  json.key("caption").string(caption);
  json.key("a").string(numdemo::hex_digits(check.a));
  json.key("b");
  if (unary) {
    json.null();
  } else {
    json.string(numdemo::hex_digits(check.b));
  }
  json.key("real6");
  optional_hex(json, check.real6);
  json.key("rows").begin_array();
  // Without a Real6 result the row shows the run-time error in its place and has no error in
  // units. The other two rows are still written, so "rows" has three entries in a fixed order:
  // Real6, exact, double.
  if (check.real6) {
    const reference::Rational value = exact_value(*check.real6);
    row(json, "Real6", digits_text(value, 40) + "  (" + numdemo::hex_digits(*check.real6) + ")",
        ulps_text(value, check.exact), ulps_number(value, check.exact));
  } else {
    row(json, "Real6", run_time_error_text(check.error_number), "–", std::nullopt);
  }
  if (check.exact) {
    // The sign "≈" marks a reference that is itself rounded, as opposed to one that is exact.
    const std::string text = check.exact_is_rounded ? "≈ " + rounded_text(*check.exact, 40)
                                                    : digits_text(*check.exact, 40);
    // The exact result is the yardstick for the other rows, so its own error is 0 by definition.
    row(json, "exakt", text, "0", 0.0);
  } else {
    row(json, "exakt", no_exact_result(check), "–", std::nullopt);
  }
  const double d = check.in_double;
  // Infinities and NaN have no rational value, so only a finite double goes through exact_value;
  // the others get a text and no error.
  if (std::isfinite(d)) {
    const reference::Rational value = exact_value(d);
    row(json, "double", digits_text(value, 40) + "  (" + double_bits_hex(d) + ")",
        ulps_text(value, check.exact), ulps_number(value, check.exact));
  } else if (std::isnan(d)) {
    row(json, "double", "NaN: keine Zahl", "–", std::nullopt);
  } else {
    row(json, "double", d > 0 ? "+∞" : "−∞", "–", std::nullopt);
  }
  json.end_array();
  json.end_object();
  return json.text();
}

}  // namespace

// The message may quote typed text: JsonText::string escapes it, so quotation marks or backslashes
// in it cannot break the JSON.
std::string refusal(std::string_view message) {
  JsonText json;
  json.begin_object().key("ok").boolean(false).key("message").string(message).end_object();
  return json.text();
}

// Every kind but "hex" is read as a decimal text.
std::string number_answer(std::string_view kind, std::string_view text) {
  if (kind == "hex") {
    const ReadValue read = read_hex(text);
    if (!read.value) return refusal(read.refusal);
    return anatomy_answer(*read.value, nullptr);
  }
  const ReadValue read = read_decimal(text);
  if (!read.value) return refusal(read.refusal);
  // anatomy_answer takes a pointer to a std::string, so the view is copied into one that lives
  // until the call returns.
  const std::string decimal(text);
  return anatomy_answer(*read.value, &decimal);
}

std::string flip_answer(std::string_view hex, std::string_view bit) {
  const ReadValue read = read_hex(hex);
  int index = -1;
  // One or two plain digits, without sign or blank, keep the index within 0..99: "07" gives 7,
  // while "48" passes here and fails the range check below. Anything else leaves -1.
  if (bit.size() <= 2 && !bit.empty() && bit.find_first_not_of("0123456789") == bit.npos) {
    index = 0;
    for (char c : bit) index = index * 10 + (c - '0');
  }
  // Bad hex digits and a bad bit share this one message; read_hex's own refusal is not passed on.
  // The value must be tested before it is dereferenced in the next step.
  if (!read.value || index < 0 || index > 47) return refusal("Kein Bit dieser Zahl.");
  return anatomy_answer(with_bit_flipped(*read.value, index), nullptr);
}

std::string arithmetic_answer(std::string_view op, std::string_view a_text,
                              std::string_view b_text) {
  const std::optional<Operation> operation = operation_named(op);
  if (!operation) return refusal("Unbekannte Rechenart.");
  const ReadValue a = read_operand(a_text);
  if (!a.value) return refusal("a: " + a.refusal);
  // For a unary operation this stays default-constructed and the second text is not even read, so
  // whatever it holds cannot cause a refusal.
  numdemo::Real6 b_value;
  if (!is_unary(*operation)) {
    const ReadValue b = read_operand(b_text);
    if (!b.value) return refusal("b: " + b.refusal);
    b_value = *b.value;
  }
  // The check works on the values alone; the typed texts go along afterwards only for the caption.
  const ArithmeticCheck check = check_operation(*operation, *a.value, b_value);
  return arithmetic_json(check, a_text, b_text);
}

}  // namespace werkstatt
