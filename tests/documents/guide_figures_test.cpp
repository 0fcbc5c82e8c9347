// The figures of the teachers' guide, doc/lehrkraefte.md, computed again, so that the guide
// cannot drift from the programs. Each number of its prose must stand in one of:
//   - a phrase that a computation below writes, from the programs' own code (their rules,
//     series, formats and texts) and the Werkstatt's (what the pages show), in the form the
//     guide quotes it: as the program prints it, or in the pages' notation ("2.06·10⁻⁹");
//   - a phrase of inputs, each an input that one of the computations takes, or that a screen
//     of the guide types (document_examples_test runs those screens and its shell examples);
//   - a formula or mathematical fact, each with the check that holds it;
//   - the text of a link whose address holds the number (the web tests open every link of the
//     guide and require the page or program to take its input);
//   - the guide's own structure: "Einheit N" of its units and "Dauer: M Minuten" of each.
// A number that none accounts for fails, with its line; so does a phrase the guide lacks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "documents/document_examples.hpp"
#include "documents/guide_text.hpp"
#include "exp_series/comparison_screen.hpp"
#include "exp_series/series_methods.hpp"
#include "integration/integrand_templates.hpp"
#include "integration/integration_dialogue.hpp"
#include "integration/program_texts.hpp"
#include "integration/quadrature_rules.hpp"
#include "numdemo/real6.hpp"
#include "numdemo/real6_text.hpp"
#include "reference/decimal_text.hpp"
#include "werkstatt/arithmetic_check.hpp"
#include "werkstatt/number_anatomy.hpp"
#include "werkstatt/number_input.hpp"
#include "werkstatt/quadrature_view.hpp"
#include "werkstatt/rule_sums.hpp"
#include "werkstatt/series_errors.hpp"
#include "werkstatt/series_view.hpp"
#include "werkstatt/value_texts.hpp"

namespace {

using numdemo::Real6;
using numdemo::testing::GuideText;
using reference::Dyadic;
using reference::Rational;
using werkstatt::Integrand;
using werkstatt::SeriesMethod;

const std::string guide_name = "doc/lehrkraefte.md";

std::string read_text(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// --- numbers as the guide writes them ---

const char* const superscript_digits[] = {"⁰", "¹", "²", "³", "⁴", "⁵", "⁶", "⁷", "⁸", "⁹"};

std::string superscript(long long k) {
  std::string text = k < 0 ? "⁻" : "";
  for (char c : std::to_string(k < 0 ? -k : k)) text += superscript_digits[c - '0'];
  return text;
}

std::string power_of_ten(long long k) {
  return k == 0 ? "1" : k == 1 ? "10" : "10" + superscript(k);
}

// The pages' notation (web/src/number-text.js): `significant` digits, "m.mm·10ᵏ", the power
// left out where k is 0, positional where k is 1 or 2 ("50.6"), the minus sign "−".
std::string pages(const Rational& value, int significant = 3) {
  if (value.is_zero()) return "0";
  const reference::SignificantDigits d = reference::significant_digits(value, significant);
  if (d.exponent == 1 || d.exponent == 2) {
    const auto whole_digits = static_cast<std::size_t>(d.exponent + 1);
    std::string text = d.digits.substr(0, whole_digits);
    text.append(whole_digits - text.size(), '0');
    if (d.digits.size() > whole_digits) text += "." + d.digits.substr(whole_digits);
    return (d.negative ? "−" : "") + text;
  }
  std::string mantissa = d.digits.substr(0, 1);
  if (d.digits.size() > 1) mantissa += "." + d.digits.substr(1);
  return (d.negative ? "−" : "") +
         (d.exponent == 0 ? mantissa : mantissa + "·" + power_of_ten(d.exponent));
}

std::string pages(double value, int significant = 3) {
  return pages(werkstatt::exact_value(value), significant);
}

// A value with a fixed number of decimals, in the pages' notation: "12.0", "−0.78125".
std::string decimals(double value, int places) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", places, std::fabs(value));
  return (value < 0 ? "−" : "") + std::string(text);
}

std::string decimals(const Rational& value, int places) {
  const std::int64_t magnitude = value.is_zero() ? 0 : value.floor_log2() * 3 / 10;
  const int significant = static_cast<int>(std::max<std::int64_t>(1, magnitude + 1 + places));
  const reference::SignificantDigits d = reference::significant_digits(value, significant);
  const std::int64_t whole = d.exponent + 1;
  if (whole < 1 || whole + places != static_cast<std::int64_t>(d.digits.size())) {
    return decimals(value.to_double(), places);
  }
  const auto w = static_cast<std::size_t>(whole);
  return (d.negative ? "−" : "") + d.digits.substr(0, w) + "." + d.digits.substr(w);
}

// What the programs print: format_fixed(v, 9) and format_scientific(v, width), without the
// blanks of the field.
std::string fixed_text(Real6 value) {
  return std::string(numdemo::format_fixed(value, integration::result_decimals).view());
}

std::string scientific_text(Real6 value, std::int16_t width) {
  const numdemo::Text text = numdemo::format_scientific(value, width);
  const std::string_view view = text.view();
  return std::string(view.substr(view.find_first_not_of(' ')));
}

// A number token as a plain input: superscripts and the minus sign as ASCII.
std::string plain(const std::string& token) {
  static const std::vector<std::pair<std::string, std::string>> marks = {
      {"−", "-"}, {"⁻", "-"}, {"⁰", "0"}, {"¹", "1"}, {"²", "2"}, {"³", "3"},
      {"⁴", "4"}, {"⁵", "5"}, {"⁶", "6"}, {"⁷", "7"}, {"⁸", "8"}, {"⁹", "9"}};
  std::string text = token;
  for (const auto& [mark, ascii] : marks) {
    for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at)) {
      text.replace(at, mark.size(), ascii);
    }
  }
  return text;
}

std::string normalised(std::string text) {
  std::string flat;
  for (char c : text) {
    const bool space = c == ' ' || c == '\n' || c == '\t';
    if (space && (flat.empty() || flat.back() == ' ')) continue;
    flat += space ? ' ' : c;
  }
  return flat;
}

// --- the table of computations ---

enum class Kind { computed, typed, formula, structure };

struct Phrase {
  Kind kind;
  std::string what;
  std::string text;
};

class Figures {
 public:
  void computed(std::string what, std::string text) {
    phrases_.push_back({Kind::computed, std::move(what), normalised(std::move(text))});
  }
  // A phrase whose numbers are inputs: each must be one the computations took.
  void typed(std::string text) { phrases_.push_back({Kind::typed, "", normalised(text)}); }
  // A formula or fact of mathematics; `holds` is its check.
  void formula(std::string text, bool holds, std::string what) {
    EXPECT_TRUE(holds) << "the formula does not hold: " << text << " (" << what << ")";
    phrases_.push_back({Kind::formula, std::move(what), normalised(std::move(text))});
  }
  void structure(std::string text) {
    phrases_.push_back({Kind::structure, "the guide's units", normalised(std::move(text))});
  }

  // An input of a computation, noted in the forms the guide writes it.
  void take(const std::string& input) { inputs_.insert(plain(input)); }
  Real6 real(const std::string& text) {
    take(text);
    const numdemo::ParsedReal parsed = numdemo::parse_real(text);
    EXPECT_EQ(parsed.position, 0) << text;
    return parsed.value;
  }
  std::int16_t count(int n) {
    take(std::to_string(n));
    return static_cast<std::int16_t>(n);
  }

  const std::vector<Phrase>& phrases() const { return phrases_; }
  bool took(const std::string& token) const { return inputs_.contains(plain(token)); }

 private:
  std::vector<Phrase> phrases_;
  std::set<std::string> inputs_;
};

constexpr std::size_t trapezoid = 0;
constexpr std::size_t simpson = 1;
static_assert(integration::rule_names[trapezoid] == "trapezoid");
static_assert(integration::rule_names[simpson] == "simpson");

double order_of(integration::Fraction order) {
  return static_cast<double>(order.numerator) / order.denominator;
}

std::string order_text(integration::Fraction order) {
  return order.denominator == 1 ? std::to_string(order.numerator)
                                : decimals(order_of(order), 1).substr(0);
}

// The exact value of e^x or of a partial sum as a Rational.
Rational exact(const reference::BigFloat& value) {
  return value.to_rational();
}

// --- the computations, unit by unit ---

void the_numbers(Figures& t, const GuideText& guide) {
  const auto& units = guide.units;
  t.structure("in " + std::to_string(units.size()) + " Einheiten");
  const bool in_range = std::all_of(units.begin(), units.end(), [](const auto& unit) {
    return unit.minutes >= 10 && unit.minutes <= 20;
  });
  EXPECT_TRUE(in_range) << "every unit lasts 10 to 20 minutes";
  t.structure("jede für 10 bis 20 Minuten");
  // The notation, from the first screen the guide quotes.
  const Real6 minus_20 = t.real("-20");
  const werkstatt::SeriesView unstable_20 =
      werkstatt::view_series(SeriesMethod::unstable, minus_20);
  t.computed("e^-20 in the pages' notation", "(" + pages(exact(unstable_20.exact_exp)) + ")");
  t.computed("e^-20 as the table shows it",
             "(`" + scientific_text(numdemo::real_exp(minus_20), exp_series::value_width) + "`)");
  t.typed("tippt `0.1`");
}

void unit_1(Figures& t) {
  const Real6 tenth = t.real("0.1");
  const werkstatt::NumberAnatomy a = werkstatt::take_apart(tenth);
  // The fraction's bits: one group of four repeated, up to the rounding at its end.
  const std::string group = a.fraction_bits.substr(0, 4);
  bool repeats = true;
  for (std::size_t i = 0; i + 4 <= 36; i += 4)
    repeats = repeats && a.fraction_bits.substr(i, 4) == group;
  EXPECT_TRUE(repeats) << a.fraction_bits;
  t.computed("the repeating group of 0.1's fraction bits", "Das Muster " + group);
  t.computed("0.1 as Real6 holds it", "exakten Wert: " + a.exact);
  t.computed("the unit in the last place at 0.1",
             "letzten Stelle: " + pages(Rational(Dyadic(1).times_power_of_two(a.ulp_power))));
  const Real6 half = t.real("0.5");
  const werkstatt::NumberAnatomy h = werkstatt::take_apart(half);
  t.computed("0.5 exactly", "Tippen Sie 0.5 ein: Der exakte Wert ist " + h.exact);
  const Real6 sum = t.real("0.1") + t.real("0.2");
  const Real6 three_tenths = t.real("0.3");
  EXPECT_EQ(sum.bytes(), three_tenths.bytes()) << "0.1 + 0.2 and 0.3 in Real6";
  t.typed("Rechnen Sie unten auf der Seite 0.1 + 0.2 und tippen Sie danach 0.3 ein");
  t.typed("Warum kann Real6 die Zahl 0.5 genau speichern, 0.1 aber nicht?");
  const bool power_of_two =
      h.unbiased_exponent == -1 && h.fraction_bits.find('1') == std::string::npos;
  EXPECT_TRUE(power_of_two);
  t.computed("0.5 as a power of two", "0.5 ist 2" + superscript(h.unbiased_exponent));
  t.formula("0.1 ist 1/10, und der Nenner 10 enthält den Faktor 5",
            *reference::parse_decimal("0.1") == Rational(1, 10) && 10 % 5 == 0,
            "a tenth and its denominator");
  t.formula("so wie 1/3 im Zehnersystem", 10 % 3 != 0, "a third has no end in decimals");
  const Rational off = Rational(Dyadic::from_real6(tenth)) - Rational(1, 10);
  t.computed("how far 0.1 is stored from 0.1", "neben 0.1?* Erwartet: um " + pages(off));
  const werkstatt::InputRounding rounding = werkstatt::rounding_of_input("0.1", tenth);
  t.computed("the input's rounding in units of Real6",
             "zeigt " + werkstatt::signed_text(rounding.real6_ulps) + " Einheiten");
  t.typed("Ergibt 0.1 + 0.2 in Real6 dasselbe wie 0.3?");
  t.computed("0.3 as Real6 holds it",
             "nicht 0.3, sondern " + werkstatt::take_apart(three_tenths).exact);
  t.computed("the bytes of a Real6", "in " + std::to_string(tenth.bytes().size()) + " Bytes");
  t.computed("the stored fraction bits",
             std::to_string(a.fraction_bits.size()) + " Bits des Bruchteils");
  t.computed("the mantissa's bits",
             "hat die Mantisse " + std::to_string(a.fraction_bits.size() + 1) + " Bits");
  t.computed("double's rounding of 0.1 in its own units",
             "um " + werkstatt::signed_text(rounding.double_ulps) + " seiner eigenen Einheiten");
}

// --- helpers of the later units ---

Rational exact_of(Real6 value) {
  return werkstatt::exact_value(value);
}

Rational integral_of(const werkstatt::QuadratureView& view) {
  return werkstatt::exact_value(view.integral.hi) + werkstatt::exact_value(view.integral.lo);
}

// The unit in the last place of a Real6, exactly.
Rational ulp_of(Real6 value) {
  return Rational(Dyadic(1).times_power_of_two(werkstatt::take_apart(value).ulp_power));
}

// |a / b - 1| of a Real6 against an exact value, as the pages give it.
double relative_to(Real6 value, const reference::BigFloat& exact_value) {
  return werkstatt::relative_difference(Dyadic::from_real6(value), exact_value.value());
}

const integration::RuleFacts& facts(std::size_t rule) {
  return integration::quadrature_rules[rule];
}

// Round to the nearest whole number, as the guide rounds a factor.
long long whole(double value) {
  return std::llround(value);
}

std::string digits_one_place(double value) {
  return decimals(value, 1);
}

const double real6_digits = 40 * std::log10(2.0);
const double double_digits = std::numeric_limits<double>::digits * std::log10(2.0);

void the_headings(Figures& t) {
  const Real6 tenth = t.real("0.1");
  EXPECT_NE(werkstatt::take_apart(tenth).exact, "0.1");
  t.computed("the first unit's title: what 0.1 is stored as is not 0.1", "0.1 ist nicht 0.1");
  t.typed("der Rechner 0.1 nicht speichern kann");
  t.typed("Öffnen Sie die Seite mit 0.1.");
  t.typed("wenn jemand 0.1 eintippt");
  t.typed("bei 0.1 trifft es den nächsten Real6-Wert");
  t.typed("Zahlenformat double liegt bei 0.1 um");
  t.typed("Es kann 0.1 ebenso wenig");
}

void unit_2(Figures& t) {
  const Real6 one = t.real("1");
  const Real6 thousand = t.real("1000");
  t.real("0.001");
  const Real6 tiny = t.real("1e-12");
  t.take("10⁻¹²");
  const Real6 two_tiny = t.real("2e-12");
  t.take("2·10⁻¹²");
  const Real6 written = t.real("0.000000000001");
  EXPECT_EQ(written.bytes(), tiny.bytes());
  t.computed("the digits of each format",
             "Real6 hält: etwa " + std::to_string(whole(real6_digits)) + ", gegen etwa " +
                 std::to_string(whole(double_digits)) + " bei double");
  t.typed("die Summe aus 1 und 10⁻¹², dann aus 1 und 2·10⁻¹²");
  const werkstatt::NumberAnatomy a = werkstatt::take_apart(one);
  ASSERT_TRUE(a.above);
  t.computed("the neighbour above 1",
             "Öffnen Sie die Seite mit 1. Zeigen Sie auf den Nachbarn darüber: " +
                 werkstatt::take_apart(*a.above).exact);
  t.computed("the unit in the last place at 1", "Die Einheit der letzten Stelle bei 1 ist 2" +
                                                    superscript(a.ulp_power) + " = " +
                                                    pages(ulp_of(one)));
  const int spacing_low = -static_cast<int>(a.fraction_bits.size()) - 1;
  for (const Real6 value : {one, thousand, t.real("0.001")}) {
    const Rational relative = ulp_of(value) / exact_of(value);
    EXPECT_TRUE(relative > Rational(Dyadic(1).times_power_of_two(spacing_low)) &&
                relative <= Rational(Dyadic(1).times_power_of_two(spacing_low + 1)));
  }
  t.computed("the unit in the last place at 1000, and the relative spacing's bounds",
             "Tippen Sie 1000 ein: Die Einheit der letzten Stelle ist jetzt " +
                 pages(ulp_of(thousand)) +
                 ". Der Abstand wächst mit der Zahl; relativ zu ihr bleibt er zwischen 2" +
                 superscript(spacing_low) + " und 2" + superscript(spacing_low + 1));
  const werkstatt::ArithmeticCheck sum =
      werkstatt::check_operation(werkstatt::Operation::add, one, written);
  ASSERT_TRUE(sum.real6);
  EXPECT_EQ(sum.real6->bytes(), one.bytes()) << "1 + 10^-12 in Real6";
  EXPECT_NE(sum.in_double, 1.0) << "1 + 10^-12 in double";
  t.typed("Rechnen Sie unten auf der Seite 1 + 0.000000000001. Real6 gibt genau 1");
  EXPECT_EQ((one + two_tiny).bytes(), a.above->bytes()) << "1 + 2 * 10^-12 is 1's neighbour";
  t.typed("Mit 2·10⁻¹² kommt der Nachbar von 1 heraus");
  t.computed("the decimal digits of each format",
             "40 Bits sind 40 · log₁₀ 2 = " + decimals(real6_digits, 2) +
                 " Dezimalstellen, also etwa " + std::to_string(whole(real6_digits)) +
                 "; double hat " + std::to_string(std::numeric_limits<double>::digits) +
                 " Bits und damit " + decimals(double_digits, 2) + ", etwa " +
                 std::to_string(whole(double_digits)));
  EXPECT_EQ(a.fraction_bits.size() + 1, 40u);
  t.typed("Warum ergibt 1 + 10⁻¹² in Real6 genau 1?");
  const std::int64_t gap = -Rational(Dyadic::from_real6(tiny)).floor_log2();
  t.computed(
      "10^-12 against 1's unit in the last place",
      "10⁻¹² ist kleiner als eine Einheit der letzten Stelle von 1. Es fällt ganz weg, weil sein "
      "Exponent " +
          std::to_string(gap) + " Zweierstellen unter dem der 1 liegt");
  EXPECT_TRUE(exact_of(tiny) < ulp_of(one));
  EXPECT_TRUE(exact_of(tiny) > ulp_of(one) / Rational(2))
      << "more than half a unit: rounding would keep it";
  // The digits of a text up to its exponent.
  const auto digit_count = [](const std::string& text) {
    const std::string mantissa = text.substr(0, text.find('E'));
    return std::count_if(mantissa.begin(), mantissa.end(),
                         [](char c) { return c >= '0' && c <= '9'; });
  };
  const Real6 minus_20 = t.real("-20");
  t.computed("the digits the programs show",
             "Die Tabelle von `exp_series` zeigt " +
                 std::to_string(digit_count(
                     scientific_text(numdemo::real_exp(minus_20), exp_series::value_width))) +
                 " Ziffern, die Integrationsprogramme " +
                 std::to_string(
                     digit_count(fixed_text(werkstatt::real6_sum(trapezoid, Integrand::f, 10)))));
  t.computed("the digits Real6 holds",
             "Real6 hält etwa " + std::to_string(whole(real6_digits)) + " Stellen");
  t.structure("Das zeigen die Einheiten 3 bis 6");
  t.computed("the values between two powers of two",
             "Zwischen zwei Zweierpotenzen liegen in Real6 gleich viele Werte, 2" +
                 superscript(static_cast<long long>(a.fraction_bits.size())) + " Stück");
  t.computed("the relative spacing",
             "Relativ zur Zahl liegt er zwischen 2" + superscript(spacing_low) + " und 2" +
                 superscript(spacing_low + 1) + ", das sind " +
                 pages(Rational(Dyadic(1).times_power_of_two(spacing_low))) + " bis " +
                 pages(Rational(Dyadic(1).times_power_of_two(spacing_low + 1))));
  t.computed("the exponent gap at which the larger addend stays",
             "Liegen die Exponenten der Summanden " + std::to_string(gap) +
                 " oder mehr Zweierstellen auseinander");
  t.typed("wie 10⁻¹² bei 1");
  char text[32];
  std::snprintf(text, sizeof text, "%.15g", sum.in_double);
  t.computed("1 + 10^-12 in double",
             "Das korrekt rundende double macht daraus " + std::string(text));
  t.typed("die Einheit der letzten Stelle von 0.001, 1 und 1000");
  t.typed("warum nicht genau um 1000?");
}

// The exact partial sum of the series up to the last term the program added.
double cut_off_error(const werkstatt::SeriesView& view) {
  werkstatt::ExactSeries series(view.summed);
  const auto k = static_cast<std::size_t>(view.real6.steps.back().k);
  return werkstatt::relative_difference(series.sum(k).value(), view.summed_exp.value());
}

void unit_3(Figures& t) {
  t.typed("tippen Sie nacheinander 1, -10, -20 und -50 ein");
  const Real6 minus_50 = t.real("-50");
  const Real6 minus_20 = t.real("-20");
  const Real6 minus_10 = t.real("-10");
  const werkstatt::SeriesView at_50 = werkstatt::view_series(SeriesMethod::unstable, minus_50);
  const werkstatt::SeriesView at_20 = werkstatt::view_series(SeriesMethod::unstable, minus_20);
  const werkstatt::SeriesView at_10 = werkstatt::view_series(SeriesMethod::unstable, minus_10);
  EXPECT_TRUE(at_50.real6.result.value < Real6{}) << "the unstable sum at -50 is negative";
  t.computed("the unstable sum at -50",
             "Zeigen Sie auf die Zeile von -50: Die Reihe liefert `" +
                 scientific_text(at_50.real6.result.value, exp_series::value_width) +
                 "`, eine negative Zahl für e⁻⁵⁰");
  const Real6 largest_20 = at_20.real6.steps[at_20.largest_term].term;
  const std::string largest = pages(exact_of(numdemo::real_abs(largest_20)));
  t.computed("the largest term at -20 and e^-20",
             "Sie wachsen bis " + largest +
                 " und wechseln dabei ihr Vorzeichen, während das Ergebnis e⁻²⁰ = " +
                 pages(exact(at_20.exact_exp)) + " sein soll");
  const Real6 percent_10 =
      exp_series::relative_error_percent(numdemo::real_exp(minus_10), at_10.real6.result.value);
  const std::string error_10 = decimals(exact_of(percent_10), 3);
  t.computed("the error at -10",
             "mit x = -10: Der Fehler von " + error_10 + " % kommt hier nicht aus der Rundung");
  // The stop rule's threshold: the Real6 nearest 10^-6.
  const Rational millionth(1, 1000000);
  const Rational threshold = exact_of(exp_series::term_threshold);
  const Rational off = threshold > millionth ? threshold - millionth : millionth - threshold;
  t.formula("höchstens 10⁻⁶", off <= ulp_of(exp_series::term_threshold) / Rational(2),
            "the stop rule's threshold is 10^-6 as Real6 holds it");
  t.computed("the stop rule",
             "am ersten Glied, dessen Betrag höchstens 10⁻⁶ ist. Für x = -50 sind das " +
                 std::to_string(at_50.real6.result.term_count) + " Glieder");
  t.computed("the largest term at -20", "Die Glieder sind bis zu " + largest + " groß");
  t.computed("the digits lost at -20", "log₁₀(" + largest + " / " + pages(exact(at_20.exact_exp)) +
                                           ") = " + digits_one_place(at_20.digits_lost) +
                                           " Stellen gehen verloren, Real6 hat " +
                                           digits_one_place(real6_digits));
  t.computed("the digits lost at -10",
             "Dort gehen " + digits_one_place(at_10.digits_lost) +
                 " Stellen verloren, es bleiben gut " +
                 std::to_string(static_cast<int>(real6_digits - at_10.digits_lost)));
  t.computed("the error at -10 without rounding",
             "Der Fehler von " + error_10 +
                 " % kommt vom Abbruch: Auch ohne jede Rundung, exakt summiert, liegen die "
                 "ersten " +
                 std::to_string(at_10.real6.result.term_count) + " Glieder " +
                 decimals(100 * cut_off_error(at_10), 3) + " % neben e⁻¹⁰");
  t.typed("Öffnen Sie die Reihe Schritt für Schritt mit x = -20");
  t.typed("Warum ist das Ergebnis für x = -20 falsch?");
  t.typed("Und bei x = -10?");
  // The series and its terms' signs.
  werkstatt::ExactSeries series(at_20.summed);
  const Rational y = Rational(at_20.summed.value());
  const Rational partial = series.sum(2).to_rational();
  t.formula("Die Reihe eˣ = 1 + x + x²/2! + …", partial == Rational(1) + y + y * y / Rational(2),
            "the exact series' first terms");
  bool alternating = true;
  for (std::size_t i = 1; i < at_20.real6.steps.size(); ++i) {
    alternating = alternating && ((at_20.real6.steps[i].term < Real6{}) !=
                                  (at_20.real6.steps[i - 1].term < Real6{}));
  }
  t.formula("Für x < 0 wechseln die Glieder ihr Vorzeichen", alternating,
            "the terms at -20 alternate");
  t.computed("e^-10",
             "für kleine Ergebnisse wie e⁻¹⁰ = " + pages(exact(at_10.exact_exp)) + " zu grob");
  // Where the cut-off decides the error, and where the rounding.
  int last_cut_off = 0;
  for (int x = -1; x >= -50; --x) {
    const werkstatt::SeriesView view =
        werkstatt::view_series(SeriesMethod::unstable, numdemo::real(x));
    const double cut = cut_off_error(view);
    const double total = relative_to(view.real6.result.value, view.exact_exp);
    if (cut > total / 2) last_cut_off = x;
  }
  t.take(std::to_string(last_cut_off));
  t.computed("where the cut-off stops deciding",
             "Bis x = " + std::to_string(last_cut_off) +
                 " entscheidet der Abbruch den Fehler, darunter die Auslöschung");
}

void unit_4(Figures& t) {
  t.typed("tippen Sie -50, -20, 20 und 80 ein");
  const Real6 minus_50 = t.real("-50");
  const Real6 eighty = t.real("80");
  t.real("-20");
  t.real("20");
  const werkstatt::SeriesView stable_50 = werkstatt::view_series(SeriesMethod::stable, minus_50);
  const werkstatt::SeriesView unstable_50 =
      werkstatt::view_series(SeriesMethod::unstable, minus_50);
  const std::size_t m = stable_50.real6.halvings.size();
  t.computed("the stable count at -50",
             "Zeigen Sie auf die Zeile von -50: Jetzt stimmt das Ergebnis, mit " +
                 std::to_string(stable_50.real6.result.term_count) + " statt " +
                 std::to_string(unstable_50.real6.result.term_count) + " Gliedern");
  t.computed("the halvings at -50",
             "stabil, mit x = -50: Das Verfahren halbiert x " + std::to_string(m) +
                 "-mal auf y = " + decimals(exact_of(stable_50.real6.halvings.back()), 5) +
                 ", summiert die Reihe für y und quadriert das Ergebnis " + std::to_string(m) +
                 "-mal");
  ASSERT_EQ(stable_50.real6.squarings.size(), m);
  const auto squaring_error = [&](std::size_t i) {
    return pages(relative_to(stable_50.real6.squarings[i], stable_50.exact_squarings[i]));
  };
  t.computed("the squarings' errors", "Ihr relativer Fehler wächst von " + squaring_error(0) +
                                          " nach der ersten auf " + squaring_error(m - 1) +
                                          " nach der sechsten");
  EXPECT_EQ(m, 6u) << "the guide counts the squarings in words";
  t.typed(
      "Öffnen Sie die Seite mit x = 80 und vergleichen Sie mit der instabilen Version bei x = 80");
  const Real6 one = t.real("1");
  const Real6 minus_one = t.real("-1");
  const werkstatt::SeriesView at_one = werkstatt::view_series(SeriesMethod::stable, one);
  const werkstatt::SeriesView at_minus_one =
      werkstatt::view_series(SeriesMethod::stable, minus_one);
  t.computed("e^y for |y| <= 1",
             "Für |y| ≤ 1 ist kein Glied größer als 1, und die Summe e^y liegt zwischen " +
                 decimals(exact(at_minus_one.exact_exp), 2) + " und " +
                 decimals(exact(at_one.exact_exp), 2));
  const Rational epsilon(1, 1000);
  t.formula(
      "Ist ein Wert um den Faktor 1 + ε falsch, so ist sein Quadrat um (1 + ε)² = 1 + 2ε + ε² "
      "falsch, "
      "also um etwa 2ε",
      (Rational(1) + epsilon) * (Rational(1) + epsilon) ==
          Rational(1) + Rational(2) * epsilon + epsilon * epsilon,
      "the square of 1 + epsilon");
  const werkstatt::SeriesView stable_80 = werkstatt::view_series(SeriesMethod::stable, eighty);
  const werkstatt::SeriesView unstable_80 = werkstatt::view_series(SeriesMethod::unstable, eighty);
  t.computed("both methods at 80",
             "bei x = 80 liegt die direkte Summe " +
                 pages(relative_to(unstable_80.real6.result.value, unstable_80.exact_exp)) +
                 " neben e⁸⁰, die stabile nach " + std::to_string(stable_80.real6.halvings.size()) +
                 " Quadrierungen " +
                 pages(relative_to(stable_80.real6.result.value, stable_80.exact_exp)));
  // e^x = (e^(x/2))^2: each exact squaring is the square of the one before.
  bool squares = true;
  for (std::size_t i = 1; i < m; ++i) {
    const reference::BigFloat& before = stable_50.exact_squarings[i - 1];
    squares =
        squares && werkstatt::relative_difference((before * before).value(),
                                                  stable_50.exact_squarings[i].value()) < 1e-60;
  }
  t.formula("Das Verfahren nutzt eˣ = (e^(x/2))²", squares, "e^(2y) is the square of e^y");
  t.typed("Es halbiert x, bis |y| ≤ 1 ist");
  t.computed("the halvings at -50", "bei x = -50 ist m = " + std::to_string(m));
}

void unit_5(Figures& t) {
  const std::int16_t ten = t.count(10);
  const std::int16_t hundred = t.count(100);
  const std::int16_t twenty = t.count(20);
  const werkstatt::QuadratureView g_10 = werkstatt::view_quadrature(trapezoid, Integrand::g, ten);
  const werkstatt::QuadratureView g_100 =
      werkstatt::view_quadrature(trapezoid, Integrand::g, hundred);
  const werkstatt::QuadratureView s_10 = werkstatt::view_quadrature(simpson, Integrand::g, ten);
  const werkstatt::QuadratureView s_20 = werkstatt::view_quadrature(simpson, Integrand::g, twenty);
  t.computed("e", "Schreiben Sie e = " + decimals(integral_of(g_10), integration::result_decimals) +
                      " an die Tafel");
  t.formula("das Integral von g(x) = eˣ + 1 auf [0;1]",
            std::fabs(werkstatt::view_quadrature(simpson, Integrand::g, 200).method_error) < 1e-10,
            "the rule's exact sums of g approach e");
  t.typed("Rechnen Sie mit `trapezoid_sums` für n = 10 und n = 100");
  t.computed("the trapezoid sums of g", "Summen für g darunter: " + fixed_text(g_10.real6) +
                                            " und " + fixed_text(g_100.real6) +
                                            ". Der Fehler ist " + pages(g_10.error) + " und " +
                                            pages(g_100.error));
  t.computed("the Simpson sums of g",
             "Rechnen Sie mit `simpson_sums` für n = 10 und n = 20: " + fixed_text(s_10.real6) +
                 " und " + fixed_text(s_20.real6) + ", mit den Fehlern " + pages(s_10.error) +
                 " und " + pages(s_20.error));
  const int trapezoid_order =
      facts(trapezoid).order_g.numerator / facts(trapezoid).order_g.denominator;
  const int simpson_order = facts(simpson).order_g.numerator / facts(simpson).order_g.denominator;
  EXPECT_NEAR(g_10.error / g_100.error, std::pow(10.0, trapezoid_order), 2);
  EXPECT_NEAR(s_10.error / s_20.error, std::pow(2.0, simpson_order), 0.5);
  t.computed("the trapezoid rule's order",
             "um " + std::to_string(whole(std::pow(10.0, trapezoid_order))) + " = 10" +
                 superscript(trapezoid_order) + ". Der Fehler fällt wie n" +
                 superscript(-trapezoid_order) + ": Die Trapezregel hat die Ordnung " +
                 std::to_string(trapezoid_order));
  t.computed("Simpson's order", "um " + std::to_string(whole(std::pow(2.0, simpson_order))) +
                                    " = 2" + superscript(simpson_order) + ", die Ordnung " +
                                    std::to_string(simpson_order));
  t.typed("was Simpson mit 10 schafft");
  const double factor = g_10.error / s_10.error;
  const double wider = std::pow(factor, 1.0 / trapezoid_order);
  t.computed("how far the trapezoid rule must go",
             "Der Fehler müsste von " + pages(g_10.error) + " auf " + pages(s_10.error) +
                 " fallen, also um den Faktor " + std::to_string(whole(factor / 100) * 100) +
                 ": n muss dafür etwa " + std::to_string(whole(wider)) +
                 "-mal so groß sein, rund " + std::to_string(whole(wider) * 10));
  // The error terms of the two rules against the measured method errors: the second and the
  // fourth derivative of g are e^x, whose mean over [0;1] is e - 1.
  const double e = integral_of(g_10).to_double();
  const double h = 0.1;
  const double trapezoid_term = (e - 1) * h * h / 12;
  const double simpson_term = (e - 1) * std::pow(h, 4) / 180;
  t.formula("−(b − a)·h²·f″(ξ)/12 und der der Simpsonregel −(b − a)·h⁴·f⁽⁴⁾(ξ)/180 mit h = 1/n",
            std::fabs(g_10.method_error / trapezoid_term - 1) < 0.01 &&
                std::fabs(s_10.method_error / simpson_term - 1) < 0.01,
            "the rules' error terms at h = 0.1 against the measured method errors");
  t.computed("the trapezoid rule's error term",
             "Für g mit g″ = g⁽⁴⁾ = eˣ gibt das mit dem Mittel (e − 1) der Ableitung über [0;1] "
             "schon fast "
             "die gemessenen Zahlen: (e − 1)·h²/12 = " +
                 pages(trapezoid_term) + " für h = 0.1");
}

void unit_6(Figures& t) {
  const std::int16_t hundred = t.count(100);
  const std::int16_t thousand = t.count(1000);
  const std::int16_t ten_thousand = t.count(10000);
  t.typed("dann mit 1000 und 10000");
  t.typed("Rechnen Sie mit `simpson_sums` für n = 100, 1000 und 10000");
  const werkstatt::QuadratureView at_100 =
      werkstatt::view_quadrature(simpson, Integrand::g, hundred);
  const werkstatt::QuadratureView at_1000 =
      werkstatt::view_quadrature(simpson, Integrand::g, thousand);
  const werkstatt::QuadratureView at_10000 =
      werkstatt::view_quadrature(simpson, Integrand::g, ten_thousand);
  EXPECT_EQ(fixed_text(at_1000.real6), fixed_text(at_10000.real6)) << "the guide says twice";
  t.computed("Simpson's sums of g",
             "Summen für g an: " + fixed_text(at_100.real6) + ", dann zweimal " +
                 fixed_text(at_1000.real6) + ". Ab hier zeigen die " +
                 std::to_string(integration::result_decimals) + " Nachkommastellen");
  t.computed("the error at 1000 and its parts",
             "Öffnen Sie die Seite der Quadraturregeln mit Simpson, g und n = 1000: Der Fehler "
             "gegen e ist " +
                 pages(at_1000.error) + ", davon Verfahren " + pages(at_1000.method_error) +
                 ", davon Rundung " + pages(at_1000.rounding_error));
  t.computed("the error at 10000",
             "Stellen Sie n auf 10000: Der Fehler ist jetzt " + pages(at_10000.error) + ", " +
                 std::to_string(whole(std::fabs(at_10000.error / at_1000.error))) +
                 "-mal so groß wie bei 1000");
  const int order = facts(simpson).order_g.numerator / facts(simpson).order_g.denominator;
  t.computed("Simpson's order", "fällt der Fehler des Verfahrens wie n" + superscript(-order));
  t.computed("the decimals shown", "Es zeigt immer eine Zahl mit " +
                                       std::to_string(integration::result_decimals) +
                                       " Nachkommastellen");
  // The n, among the even ones up to a bound, whose sum comes nearest to e.
  const std::int16_t bound = t.count(2000);
  std::int16_t best = 2;
  double least = 1;
  for (std::int16_t n = 2; n <= bound; n = static_cast<std::int16_t>(n + 2)) {
    const double error = std::fabs(werkstatt::view_quadrature(simpson, Integrand::g, n).error);
    if (error < least) least = error, best = n;
  }
  EXPECT_TRUE(best >= 100 && best < 1000) << best << ": the guide says a few hundred";
  t.computed("the best n", "Unter den geraden n bis " + std::to_string(bound) +
                               " kommt Simpson in Real6 bei n = " + std::to_string(best) +
                               " am nächsten an e: " + pages(least) + " daneben");
}

void unit_7(Figures& t) {
  const Real6 zero = t.real("0");
  const Real6 one = t.real("1");
  t.formula("f(x) = 4·√(1−x²)",
            integration::generic::integrand_f(zero) == numdemo::real(4) &&
                integration::generic::integrand_f(one) == Real6{},
            "f is 4 at 0 and 0 at 1");
  t.typed("Die Wurzel bei x = 1");
  t.typed("dann mit 100 und 1000;");
  const std::int16_t ten = t.count(10);
  const std::int16_t hundred = t.count(100);
  const std::int16_t thousand = t.count(1000);
  const werkstatt::QuadratureView at_10 = werkstatt::view_quadrature(trapezoid, Integrand::f, ten);
  const werkstatt::QuadratureView at_100 =
      werkstatt::view_quadrature(trapezoid, Integrand::f, hundred);
  const werkstatt::QuadratureView at_1000 =
      werkstatt::view_quadrature(trapezoid, Integrand::f, thousand);
  const werkstatt::QuadratureView simpson_10 =
      werkstatt::view_quadrature(simpson, Integrand::f, ten);
  t.computed("pi", "Schreiben Sie π = " +
                       decimals(integral_of(at_10), integration::result_decimals) + " an");
  t.formula(
      "das Integral von f auf [0;1]: Unter √(1−x²) liegt ein Viertelkreis mit der Fläche π/4, und "
      "f ist "
      "das Vierfache davon",
      std::fabs(werkstatt::view_quadrature(trapezoid, Integrand::f, 32000).method_error) < 1e-6,
      "the rule's exact sums of f approach pi");
  t.typed("Rechnen Sie mit `trapezoid_sums` für n = 10, 100 und 1000");
  t.computed("the trapezoid sums of f",
             "Die Summen für f sind " + fixed_text(at_10.real6) + ", " + fixed_text(at_100.real6) +
                 " und " + fixed_text(at_1000.real6) + ", die Fehler " + pages(at_10.error) + ", " +
                 pages(at_100.error) + " und " + pages(at_1000.error));
  t.computed("Simpson's sum of f",
             "Rechnen Sie mit `simpson_sums` für n = 10: " + fixed_text(simpson_10.real6) +
                 ", der Fehler " + pages(simpson_10.error) + ", kaum besser");
  t.typed("das letzte Trapez vor x = 1");
  const double order_f = order_of(facts(trapezoid).order_f);
  const long long factor = whole(std::pow(10.0, order_f));
  for (const double measured : {at_10.error / at_100.error, at_100.error / at_1000.error}) {
    EXPECT_NEAR(measured, static_cast<double>(factor), 0.05 * static_cast<double>(factor));
  }
  t.computed("the order for f", "um etwa " + std::to_string(factor) + ", das ist 10^" +
                                    order_text(facts(trapezoid).order_f) + ": Die Ordnung ist " +
                                    order_text(facts(trapezoid).order_f) + ", nicht " +
                                    order_text(facts(trapezoid).order_g) + " wie bei g");
  t.computed("Simpson's order for g", "Simpsons Ordnung " + order_text(facts(simpson).order_g));
  t.typed("Die Ableitung von f wird bei x = 1 unendlich");
  // f near 1 against 4 sqrt 2 sqrt(1 - x).
  const double near_one = 1 - 1e-8;
  t.formula("Nahe x = 1 ist f(x) ≈ 4·√2·√(1 − x)",
            std::fabs(4 * std::sqrt(1 - near_one * near_one) /
                          (4 * std::sqrt(2.0) * std::sqrt(1 - near_one)) -
                      1) < 1e-6,
            "f near 1");
  t.computed("the order on the last interval",
             "genauer als auf h^" + order_text(facts(trapezoid).order_f) + " trifft");
  // The root caps every rule's order for f at its own; only the rectangle rule is below it.
  for (std::size_t rule = 0; rule < integration::quadrature_rules.size(); ++rule) {
    EXPECT_EQ(order_of(facts(rule).order_f), std::min(order_f, order_of(facts(rule).order_g)))
        << integration::rule_names[rule];
  }
  const std::size_t rectangle = integration::rule_named("rectangle").value();
  EXPECT_LT(order_of(facts(rectangle).order_g), order_f);
  t.computed("the rectangle rule's order", "die Rechteckregel hat schon für g nur die Ordnung " +
                                               order_text(facts(rectangle).order_g));
  t.typed("oder engere Teilintervalle nahe 1");
}

void unit_8(Figures& t) {
  const Real6 minus_50 = t.real("-50");
  const Real6 minus_20 = t.real("-20");
  const Real6 minus_15 = t.real("-15");
  const werkstatt::SeriesView at_50 = werkstatt::view_series(SeriesMethod::unstable, minus_50);
  const werkstatt::SeriesView at_20 = werkstatt::view_series(SeriesMethod::unstable, minus_20);
  const werkstatt::SeriesView at_15 = werkstatt::view_series(SeriesMethod::unstable, minus_15);
  char text[64];
  std::snprintf(text, sizeof text, "%.16E", at_50.in_double.result.value);
  t.computed("the unstable sum at -50 in double",
             "Öffnen Sie die Reihe mit x = -50 und zeigen Sie auf das Ergebnis in double, `" +
                 std::string(text) + "`");
  EXPECT_GT(at_20.digits_lost, double_digits);
  t.computed("the digits lost at -20", "Öffnen Sie die Reihe mit x = -20: Die Auslöschung kostet " +
                                           digits_one_place(at_20.digits_lost) +
                                           " Stellen, mehr als double hat");
  // And yet double's error is mostly the cut-off: the exact sum of its terms is further off.
  const werkstatt::SeriesErrors split = werkstatt::split_errors(at_20);
  EXPECT_TRUE(split.in_double.cutoff_rules);
  EXPECT_TRUE(split.real6.cancellation && !split.real6.cutoff_rules);
  EXPECT_LT(split.in_double.cutoff, 0);
  t.computed("double's cut-off and rounding at -20",
             "Schon exakt summiert, ohne jede Rundung, liegen die " +
                 std::to_string(at_20.in_double.result.term_count) + " Glieder um das " +
                 pages(-split.in_double.cutoff) +
                 "-Fache von e⁻²⁰ daneben; die Rundung macht in "
                 "double nur das " +
                 pages(std::fabs(split.in_double.rounding)) +
                 "-Fache aus. In Real6 ist es die "
                 "Auslöschung");
  const std::int16_t thousand = t.count(1000);
  const werkstatt::QuadratureView at_1000 =
      werkstatt::view_quadrature(simpson, Integrand::g, thousand);
  EXPECT_LT(std::fabs(at_1000.double_rounding_error), std::fabs(at_1000.method_error));
  EXPECT_GT(std::fabs(at_1000.rounding_error), 0.9 * std::fabs(at_1000.error));
  t.computed("Simpson at 1000 in both formats",
             "Öffnen Sie Simpson mit g und n = 1000: double liegt " + pages(at_1000.double_error) +
                 " neben e, fast genau der Fehler des Verfahrens; Real6 liegt " +
                 pages(at_1000.error) + " daneben, fast nur Rundung");
  EXPECT_GE(at_15.digits_lost, real6_digits - 0.05);
  EXPECT_GE(at_20.digits_lost, double_digits - 0.05);
  t.computed("the digits lost", "Bei x = -50 gehen " + digits_one_place(at_50.digits_lost) +
                                    " Stellen verloren, mehr als jedes übliche Format hat. double "
                                    "hält die Auslöschung nur ein Stück "
                                    "länger aus: Bei x = -15 sind Real6's " +
                                    digits_one_place(real6_digits) +
                                    " Stellen aufgebraucht, bei x = -20 auch die " +
                                    digits_one_place(double_digits) + " von double");
  const int more = std::numeric_limits<double>::digits - 40;
  t.computed("the digits double has more",
             "double hat " + std::to_string(std::numeric_limits<double>::digits) +
                 " statt 40 Bits, also etwa " + std::to_string(whole(more * std::log10(2.0))) +
                 " Dezimalstellen mehr");
  t.computed("the digits double has more",
             "um diese " + std::to_string(whole(more * std::log10(2.0))) + " Stellen");
  const werkstatt::SeriesView stable_20 = werkstatt::view_series(SeriesMethod::stable, minus_20);
  EXPECT_LT(relative_to(stable_20.real6.result.value, stable_20.exact_exp),
            werkstatt::relative_difference(Dyadic::from_double(at_20.in_double.result.value),
                                           at_20.exact_exp.value()))
      << "the stable sum in Real6 against the unstable one in double at -20";
  t.typed("über 1 % liegt");
}
}  // namespace

namespace {

TEST(GuideFigures, EveryNumberOfTheGuideIsComputed) {
  const std::filesystem::path source(NUMDEMO_SOURCE_DIR);
  const std::string document = read_text(source / guide_name);
  ASSERT_FALSE(document.empty());
  const GuideText guide = numdemo::testing::read_guide(document, guide_name);

  Figures table;
  // The inputs the guide's screens type, which document_examples_test runs.
  for (const auto& block : numdemo::testing::fenced_blocks(document, guide_name)) {
    if (numdemo::testing::kind_of(block) != numdemo::testing::ExampleKind::screen) continue;
    const auto screen = numdemo::testing::screen_example(block);
    ASSERT_TRUE(screen) << guide_name << ":" << block.line;
    for (const auto& [text, keys] : screen->steps) {
      std::string input;
      for (char c : keys + "\r") {
        if (c == '\r') {
          if (!input.empty()) table.take(input);
          input.clear();
        } else {
          input += c;
        }
      }
    }
  }
  the_numbers(table, guide);
  unit_1(table);
  the_headings(table);
  unit_2(table);
  unit_3(table);
  unit_4(table);
  unit_5(table);
  unit_6(table);
  unit_7(table);
  unit_8(table);

  // Every phrase is in the prose, and marks the bytes it covers.
  std::vector<bool> covered(guide.prose.size(), false);
  for (const Phrase& phrase : table.phrases()) {
    std::size_t found = 0;
    for (std::size_t at = guide.prose.find(phrase.text); at != std::string::npos;
         at = guide.prose.find(phrase.text, at + 1)) {
      ++found;
      std::fill(covered.begin() + static_cast<std::ptrdiff_t>(at),
                covered.begin() + static_cast<std::ptrdiff_t>(at + phrase.text.size()), true);
    }
    EXPECT_GT(found, 0u) << "the guide lacks «" << phrase.text << "»"
                         << (phrase.what.empty() ? "" : " (" + phrase.what + ")");
    if (phrase.kind != Kind::typed) continue;
    for (const auto& token : numdemo::testing::number_tokens(phrase.text)) {
      EXPECT_TRUE(table.took(token.text))
          << "«" << phrase.text << "»: " << token.text << " is no input of a computation";
    }
  }
  // A link's text: its numbers are the address's.
  const auto address_numbers = [](const std::string& address) {
    std::set<std::string> numbers;
    static const std::regex number(R"(-?\d+(\.\d+)?)");
    for (auto it = std::sregex_iterator(address.begin(), address.end(), number);
         it != std::sregex_iterator(); ++it) {
      numbers.insert(it->str());
    }
    return numbers;
  };
  std::vector<std::set<std::string>> link_numbers;
  for (const auto& link : guide.links) link_numbers.push_back(address_numbers(link.address));
  const auto in_link = [&](const numdemo::testing::NumberToken& token) {
    for (std::size_t i = 0; i < guide.links.size(); ++i) {
      const auto& link = guide.links[i];
      if (token.at < link.at || token.at >= link.at + link.text.size()) continue;
      std::string number = plain(token.text);
      if (link.address.starts_with("#")) {
        // A heading's anchor keeps the digits of its numbers and drops their points and signs.
        number.erase(std::remove(number.begin(), number.end(), '.'), number.end());
        number.erase(std::remove(number.begin(), number.end(), '-'), number.end());
        return link.address.find(number) != std::string::npos;
      }
      return link_numbers[i].contains(number);
    }
    return false;
  };
  // The units' numbers and durations.
  const auto in_structure = [&](const numdemo::testing::NumberToken& token) {
    static const std::regex unit(R"(Einheit(en)? (\d+)( (bis|und) (\d+))?)");
    const std::size_t from = token.at >= 16 ? token.at - 16 : 0;
    const std::string around = guide.prose.substr(from, token.at - from + token.text.size() + 12);
    for (auto it = std::sregex_iterator(around.begin(), around.end(), unit);
         it != std::sregex_iterator(); ++it) {
      const std::size_t at = from + static_cast<std::size_t>(it->position(0));
      if (token.at < at || token.at >= at + static_cast<std::size_t>(it->length(0))) continue;
      for (std::size_t group : {2u, 5u}) {
        if ((*it)[group].matched) {
          const int n = std::stoi((*it)[group]);
          if (n < 1 || n > static_cast<int>(guide.units.size())) return false;
        }
      }
      return true;
    }
    for (const auto& each : guide.units) {
      if (token.line == each.line + 2 && token.text == std::to_string(each.minutes)) return true;
    }
    return false;
  };

  int accounted = 0;
  std::string unaccounted;
  for (const auto& token : guide.numbers) {
    const bool in_phrase =
        std::all_of(covered.begin() + static_cast<std::ptrdiff_t>(token.at),
                    covered.begin() + static_cast<std::ptrdiff_t>(token.at + token.text.size()),
                    [](bool c) { return c; });
    if (in_phrase || in_link(token) || in_structure(token)) {
      ++accounted;
      continue;
    }
    unaccounted += guide_name + ":" + std::to_string(token.line) + ": " + token.text + "\n";
  }
  EXPECT_TRUE(unaccounted.empty()) << "numbers of the guide that no computation accounts for:\n"
                                   << unaccounted;
  std::cout << "numbers in the guide's prose " << guide.numbers.size() << ", accounted "
            << accounted << ", phrases computed "
            << std::count_if(table.phrases().begin(), table.phrases().end(),
                             [](const Phrase& p) { return p.kind == Kind::computed; })
            << "\n";
}

// The guide's shape: 6 to 8 units in order, each with its duration and its six sections.
TEST(GuideFigures, EveryUnitHasItsSections) {
  const std::string document = read_text(std::filesystem::path(NUMDEMO_SOURCE_DIR) / guide_name);
  const GuideText guide = numdemo::testing::read_guide(document, guide_name);
  EXPECT_GE(guide.units.size(), 6u);
  EXPECT_LE(guide.units.size(), 8u);
  const std::vector<std::string> sections = {
      "Ziel", "Material", "Ablauf", "Fragen an die Klasse", "Hintergrund", "Arbeitsauftrag"};
  for (std::size_t i = 0; i < guide.units.size(); ++i) {
    const auto& unit = guide.units[i];
    SCOPED_TRACE(guide_name + ":" + std::to_string(unit.line) + ": Einheit " +
                 std::to_string(unit.number));
    EXPECT_EQ(unit.number, static_cast<int>(i + 1));
    EXPECT_GE(unit.minutes, 10);
    EXPECT_LE(unit.minutes, 20);
    EXPECT_EQ(unit.sections, sections);
  }
}

// The reading of the prose: what is a number, and what is part of a name.
TEST(GuideFigures, ReadsNumbersAsTheGuideWritesThem) {
  const auto texts = [](const std::string& text) {
    std::vector<std::string> found;
    for (const auto& token : numdemo::testing::number_tokens(text)) found.push_back(token.text);
    return found;
  };
  EXPECT_EQ(texts("x = -20, 0.339 % und −4.20·10⁻⁵."),
            (std::vector<std::string>{"-20", "0.339", "−4.20·10⁻⁵"}));
  EXPECT_EQ(texts("`-1.5480801E+08` und 2⁻³⁹ bei e⁻⁵⁰"),
            (std::vector<std::string>{"-1.5480801E+08", "2⁻³⁹", "⁻⁵⁰"}));
  EXPECT_EQ(texts("Real6, log₁₀, real6_eval, 2ᵐ, 6-mal"), (std::vector<std::string>{"6"}));
  EXPECT_EQ(texts("f(x) = 4·√(1−x²) auf [0;1]"),
            (std::vector<std::string>{"4", "1", "²", "0", "1"}));
  EXPECT_EQ(texts("die Bytes 7DCDCCCCCC4C, nicht CD"), (std::vector<std::string>{"7DCDCCCCCC4C"}));

  const GuideText guide = numdemo::testing::read_guide(
      "# T\n\nText 12 [Link 3](numdemo.html#x?n=3)\n1. Schritt 7\n"
      "<!-- screen: exp_series; on \"<I>\" type \"i\" -->\n```\n 1|99\n```\n<!-- note 5 -->\nEnde "
      "8\n",
      "test.md");
  std::vector<std::string> found;
  for (const auto& token : guide.numbers)
    found.push_back(token.text + "@" + std::to_string(token.line));
  EXPECT_EQ(found, (std::vector<std::string>{"12@3", "3@3", "7@4", "8@10"}));
  ASSERT_EQ(guide.links.size(), 1u);
  EXPECT_EQ(guide.links[0].text, "Link 3");
  EXPECT_EQ(guide.links[0].address, "numdemo.html#x?n=3");
}

}  // namespace
