// The charts that scripts/charts drew: every SVG has a curve for each of its legend entries,
// drawn through about as many points as the file has rows for it, its titles, axis labels and
// notes, tick labels with the minus sign "−", and the figures of its notes as the CSV files
// beside it give them. The test command runs scripts/charts into a scratch folder and names it
// in NUMDEMO_CHARTS_DIR; without it there is nothing to look at, and the tests are skipped.
//
// The test command selects these tests by their suite, */ChartPictures.*.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "charts/chart_files.hpp"
#include "charts/chart_rows.hpp"
#include "integration/quadrature_rules.hpp"
#include "support/exact_reference.hpp"

namespace {

using numdemo::testing::split_fields;

std::string charts_dir() {
  const char* dir = std::getenv("NUMDEMO_CHARTS_DIR");
  return dir == nullptr ? "" : dir;
}

std::string read_text(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// Where the group closes whose content begins at `start`: its </g>, past the groups within it.
std::size_t group_end(const std::string& svg, std::size_t start) {
  int depth = 1;
  for (std::size_t at = svg.find("<", start); at != std::string::npos; at = svg.find("<", at + 1)) {
    if (svg.compare(at, 3, "<g ") == 0 || svg.compare(at, 3, "<g>") == 0) ++depth;
    if (svg.compare(at, 4, "</g>") == 0 && --depth == 0) return at;
  }
  return std::string::npos;
}

// The groups that gnuplot drew for the legend entry: each runs from <title>entry</title> to
// where the plot's group closes. The curve comes first; a key in an opaque box is drawn once
// more after all curves, in groups of the same titles; a chart of several panels has a group
// for each panel.
std::vector<std::string> plot_group_list(const std::string& svg, const std::string& entry) {
  std::vector<std::string> groups;
  const std::string title = "<title>" + entry + "</title>";
  for (std::size_t start = svg.find(title); start != std::string::npos;
       start = svg.find(title, start + 1)) {
    const std::size_t end = group_end(svg, start);
    groups.push_back(svg.substr(start, end == std::string::npos ? std::string::npos : end - start));
  }
  return groups;
}

// The groups joined.
std::string plot_groups(const std::string& svg, const std::string& entry) {
  std::string groups;
  for (const std::string& group : plot_group_list(svg, entry)) groups += group;
  return groups;
}

// The points of the curve in a plot's group: the segments ("L") of its paths.
std::size_t curve_segments(const std::string& group) {
  std::size_t segments = 0;
  for (std::size_t at = group.find("<path"); at != std::string::npos;
       at = group.find("<path", at + 1)) {
    const std::size_t close = group.find("/>", at);
    for (std::size_t i = at; i < close && i < group.size(); ++i) {
      segments += group[i] == 'L' ? 1U : 0U;
    }
  }
  return segments;
}

// Every <text> element's text with its markup taken out: "10<tspan ...>−16</tspan>" reads
// "10−16".
std::vector<std::string> plain_texts(const std::string& svg) {
  std::vector<std::string> texts;
  for (std::size_t at = svg.find("<text"); at != std::string::npos;
       at = svg.find("<text", at + 1)) {
    const std::size_t end = svg.find("</text>", at);
    std::string plain;
    bool in_tag = false;
    for (std::size_t i = svg.find('>', at) + 1; i < end; ++i) {
      if (svg[i] == '<') in_tag = true;
      if (!in_tag) plain += svg[i];
      if (svg[i] == '>') in_tag = false;
    }
    texts.push_back(plain);
  }
  return texts;
}

bool has_text(const std::vector<std::string>& texts, const std::string& part) {
  for (const std::string& text : texts) {
    if (text.find(part) != std::string::npos) return true;
  }
  return false;
}

// --- the figures of the notes, formed here from the CSV files the charts were drawn from ---

std::vector<std::vector<std::string>> csv_rows(const std::string& file) {
  std::istringstream text(read_text(std::filesystem::path(charts_dir()) / file));
  std::vector<std::vector<std::string>> rows;
  std::string line;
  std::getline(text, line);  // the header
  while (std::getline(text, line)) rows.push_back(split_fields(line));
  return rows;
}

double number(const std::string& field) {
  return std::strtod(field.c_str(), nullptr);
}

// v with the decimal point and the minus sign "−", as the notes write it.
std::string decimal(double v, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, std::fabs(v));
  return (v < 0 ? "−" : "") + std::string(text);
}

// A whole number in superscript digits, "⁻¹⁶".
std::string superscript(int k) {
  static const char* const digits[] = {"⁰", "¹", "²", "³", "⁴", "⁵", "⁶", "⁷", "⁸", "⁹"};
  std::string text = k < 0 ? "⁻" : "";
  for (char c : std::to_string(std::abs(k))) text += digits[c - '0'];
  return text;
}

// v > 0 as "m.mm·10⁻ᵏ", as the notes write it, the exponent that of the rounded mantissa; for
// k = 0, 1 and 2 without the power, "50.6".
std::string scientific(double v) {
  int exponent = static_cast<int>(std::floor(std::log10(v) + 1e-12));
  if (v / std::pow(10.0, exponent) >= 9.995) ++exponent;
  if (exponent >= 0 && exponent <= 2) return decimal(v, 2 - exponent);
  return decimal(v / std::pow(10.0, exponent), 2) + "·10" + superscript(exponent);
}

std::string signed_scientific(double v) {
  return (v < 0 ? "−" : "") + scientific(std::fabs(v));
}

// The quadrature charts' figures, written as every note writes its numbers.
std::string point_scientific(double v) {
  return scientific(v);
}

std::string point_ratio(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3g", v);
  return v >= 0.01 ? text : point_scientific(v);
}

std::string point_whole(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.0f", v);
  return v < 1e6 ? text : point_scientific(v);
}

// crossover.csv by "rule integrand type": measured_n (empty for none) and predicted_n.
std::map<std::string, std::pair<std::string, double>> crossovers() {
  std::map<std::string, std::pair<std::string, double>> by_name;
  for (const auto& row : csv_rows("crossover.csv")) {
    by_name[row[0] + " " + row[1] + " " + row[2]] = {row[3], number(row[4])};
  }
  return by_name;
}

// The largest |rounding error| / |method error| of a rule and integrand in a type, over the
// grid; every rule's for "" as the rule.
double largest_ratio(const std::string& rule, const std::string& integrand, bool real6) {
  double largest = 0;
  for (const auto& row : csv_rows("quadrature.csv")) {
    if ((rule.empty() || row[0] == rule) && row[1] == integrand) {
      largest = std::max(largest, std::fabs(number(row[real6 ? 9 : 10]) / number(row[8])));
    }
  }
  return largest;
}

std::vector<std::string> quadrature_f_figures() {
  return {"der Rundungsfehler in Real6 ist höchstens das " +
          point_scientific(largest_ratio("", "f", true)) + "-Fache davon"};
}

// For g, from crossover.csv: where rounding takes over in Simpson's rule in each type (the
// rule where the data has it), the rules where it never does; the floor of Simpson's Real6
// curve.
std::vector<std::string> quadrature_g_figures() {
  const auto taken = crossovers();
  std::vector<std::string> figures;
  for (const char* type : {"real6", "double"}) {
    const std::string n = taken.at(std::string("simpson g ") + type).first;
    EXPECT_FALSE(n.empty()) << "Simpson in " << type;
    figures.push_back("Rundung übernimmt ab n = " + n);
  }
  for (const integration::RuleFacts& rule : integration::quadrature_rules) {
    const std::string name(rule.name);
    if (taken.at(name + " g real6").first.empty() && taken.at(name + " g double").first.empty()) {
      figures.emplace_back(rule.chart_title);
    }
  }
  double floor = 1;
  for (const auto& row : csv_rows("quadrature.csv")) {
    if (row[0] == "simpson" && row[1] == "g") floor = std::min(floor, number(row[6]));
  }
  figures.push_back("Der Boden " + point_scientific(floor) + " ist der Abstand");
  return figures;
}

// Each panel's title: where rounding takes over in each type, or how close it comes; the n
// predicted.
std::vector<std::string> quadrature_v_figures() {
  const auto taken = crossovers();
  std::vector<std::string> figures;
  for (const integration::RuleFacts& rule : integration::quadrature_rules) {
    const std::string name(rule.name);
    const auto& [real6, predicted_real6] = taken.at(name + " g real6");
    const auto& [in_double, predicted_double] = taken.at(name + " g double");
    figures.emplace_back(rule.chart_title);
    if (!real6.empty() || !in_double.empty()) {
      figures.push_back("Rundung übernimmt ab n = " + (real6.empty() ? "–" : real6) + " (Real6), " +
                        (in_double.empty() ? "–" : in_double) + " (double)");
    } else {
      figures.push_back("Rundung/Verfahren ≤ " + point_ratio(largest_ratio(name, "g", true)) +
                        " (Real6), ≤ " + point_ratio(largest_ratio(name, "g", false)) +
                        " (double)");
    }
    figures.push_back("vorhergesagt: n ≈ " + point_whole(predicted_real6) + " (Real6), " +
                      point_whole(predicted_double) + " (double)");
  }
  return figures;
}

// Where cancellation takes over in the direct sum: below the lowest x < 0 at which its true
// error is still less than twice the cut-off error.
std::pair<std::string, std::string> cancellation_takes_over() {
  double lowest_real6 = 0;
  double lowest_double = 0;
  for (const auto& row : csv_rows("series.csv")) {
    const double x = number(row[1]);
    if (row[0] != "unstable" || x >= 0) continue;
    if (number(row[9]) < 2 * number(row[11])) lowest_real6 = std::min(lowest_real6, x);
    if (number(row[10]) < 2 * number(row[12])) lowest_double = std::min(lowest_double, x);
  }
  return {decimal(lowest_real6 - 0.5, 0), decimal(lowest_double - 0.5, 0)};
}

// The cut-off error falls below the series chart's floor of 1E-20 % for large x.
std::size_t cutoff_points() {
  std::size_t points = 0;
  for (const auto& row : csv_rows("series.csv")) {
    points += row[0] == "unstable" && number(row[11]) >= 1e-20 ? 1U : 0U;
  }
  return points;
}

// The rows of both methods of series.csv by x, in the grid's order.
struct SeriesPair {
  std::vector<std::string> stable;
  std::vector<std::string> unstable;
};

std::vector<SeriesPair> series_pairs() {
  std::vector<SeriesPair> pairs;
  std::map<std::string, std::size_t> place;
  for (const auto& row : csv_rows("series.csv")) {
    if (place.count(row[1]) == 0) {
      place[row[1]] = pairs.size();
      pairs.emplace_back();
    }
    (row[0] == "stable" ? pairs[place[row[1]]].stable : pairs[place[row[1]]].unstable) = row;
  }
  return pairs;
}

std::vector<std::string> series_figures() {
  const auto [real6, in_double] = cancellation_takes_over();
  std::vector<std::string> figures = {"Real6 ab x = " + real6, "double ab x = " + in_double};
  const std::vector<SeriesPair> pairs = series_pairs();
  const double unit_real6 = 100 * std::ldexp(1.0, -40);
  for (const SeriesPair& pair : pairs) {
    if (pair.unstable[1] != "80") continue;
    figures.push_back(scientific(number(pair.unstable[11])) + " % bei x = 80");
    // Every squaring doubles the error: the true errors at x = 80 in units of u of Real6.
    figures.push_back("stabil " + decimal(number(pair.stable[9]) / unit_real6, 0) + " u, direkt " +
                      decimal(number(pair.unstable[9]) / unit_real6, 0) + " u (Real6)");
  }
  // Where the direct sum becomes the more accurate one in each type: the first x >= 0 at which
  // its true error is below the stable one's, and at how many x from there to 80.
  for (const auto& [type, column] :
       std::vector<std::pair<std::string, std::size_t>>{{"Real6", 9}, {"double", 10}}) {
    std::size_t from = pairs.size();
    for (std::size_t i = 0; i < pairs.size() && from == pairs.size(); ++i) {
      if (number(pairs[i].stable[1]) >= 0 &&
          number(pairs[i].unstable[column]) < number(pairs[i].stable[column])) {
        from = i;
      }
    }
    EXPECT_LT(from, pairs.size()) << type;
    std::size_t better = 0;
    for (std::size_t i = from; i < pairs.size(); ++i) {
      better += number(pairs[i].unstable[column]) < number(pairs[i].stable[column]) ? 1U : 0U;
    }
    const std::string x = pairs[from].stable[1];
    figures.push_back("in " + type + " ab x = " + x + " (bei " + std::to_string(better) + " von " +
                      std::to_string(pairs.size() - from));
  }
  return figures;
}

// Where the digits lost reach each type's decimal digits, between two x of the grid linearly;
// where the series shows cancellation taking over.
std::vector<std::string> cancellation_figures() {
  const std::vector<std::vector<std::string>> rows = csv_rows("cancellation.csv");
  std::vector<std::string> figures;
  for (const auto& [type, bits] : std::map<std::string, int>{{"Real6", 40}, {"double", 53}}) {
    const double digits = bits * std::log10(2.0);
    std::size_t i = 0;
    while (i + 1 < rows.size() && number(rows[i + 1][3]) >= digits) ++i;
    if (i + 1 == rows.size()) break;
    const double d1 = number(rows[i][3]);
    const double d2 = number(rows[i + 1][3]);
    const double x = number(rows[i][0]) + 0.5 * (d1 - digits) / (d1 - d2);
    figures.push_back(type + ": keine gültige Ziffer mehr ab x ≈ " + decimal(x, 1));
  }
  const auto [real6, in_double] = cancellation_takes_over();
  figures.push_back("in Real6 ab x = " + real6 + ", in double erst ab x = " + in_double);
  return figures;
}

// The largest partial sum at x = -20, the sums the direct sum ends with there and the one it
// ends with without rounding, and each type's deviation split into the cut-off and the rest.
std::vector<std::string> series_terms_figures() {
  double largest = 0;
  std::vector<std::string> last;
  double exp_minus_20 = 0;
  for (const auto& row : csv_rows("cancellation.csv")) {
    if (row[0] == "-20") exp_minus_20 = number(row[2]);
  }
  for (const auto& row : csv_rows("series_terms.csv")) {
    if (row[0] != "-20") continue;
    largest = std::max(largest, std::fabs(number(row[6])));
    last = row;
  }
  const double in_double = number(last[6]);
  const double exact = number(last[7]);
  const double real6 = charts::exact_double(numdemo::testing::from_hex(last[4]));
  return {"größten Teilsumme (" + scientific(largest) + "), Real6",
          "Ergebnis S" + last[1] + " ohne Rundung: " + signed_scientific(exact),
          "double " + signed_scientific(in_double) + ": Abbruchfehler " +
              signed_scientific(exact - exp_minus_20) + ", Rundung nur " +
              signed_scientific(in_double - exact),
          "Real6 " + signed_scientific(real6) + ": Rundung " + signed_scientific(real6 - exact) +
              ", die Auslöschung"};
}

struct Chart {
  std::string name;
  std::vector<std::string> entries;  // as the SVG's titles give them
  std::size_t points_per_curve;      // rows in the file for one entry
  std::vector<std::string> labels;
  std::vector<std::string> (*figures)() = nullptr;  // labels whose figures the CSV files give
  // A smooth curve drawn as a broad band without markers, and the points of it that lie in the
  // chart's range.
  std::string band{};
  std::size_t (*band_points)() = nullptr;
  // Lines drawn without markers besides the band, the smooth references.
  std::vector<std::string> unmarked{};
  std::size_t panels = 1;  // each with a curve for every entry
};

void PrintTo(const Chart& chart, std::ostream* out) {
  *out << chart.name;
}

// Each rule of the programs' list in both types, as the legends name them.
const std::vector<std::string> rule_entries = [] {
  std::vector<std::string> entries;
  for (const integration::RuleFacts& rule : integration::quadrature_rules) {
    for (const char* type : {" in Real6", " in double"}) {
      entries.push_back(std::string(rule.chart_title) + type);
    }
  }
  return entries;
}();

class ChartPictures : public ::testing::TestWithParam<Chart> {};

TEST_P(ChartPictures, SvgHasEveryCurveItsLegendAndItsLabels) {
  if (charts_dir().empty()) GTEST_SKIP() << "NUMDEMO_CHARTS_DIR is not set";
  const Chart& chart = GetParam();
  for (const char* kind : {".svg", ".png"}) {
    const auto path = std::filesystem::path(charts_dir()) / (chart.name + kind);
    ASSERT_TRUE(std::filesystem::exists(path)) << path;
    EXPECT_GT(std::filesystem::file_size(path), 10000U) << path;
  }
  const std::string svg = read_text(std::filesystem::path(charts_dir()) / (chart.name + ".svg"));
  for (const std::string& entry : chart.entries) {
    const std::string group = plot_groups(svg, entry);
    // The key's sample adds one segment; a point where the error is 0 is left out of a
    // logarithmic axis. Each panel draws the entry's curve.
    const std::size_t points = entry == chart.band ? chart.band_points() : chart.points_per_curve;
    std::size_t drawn = 0;
    for (const std::string& one : plot_group_list(svg, entry)) {
      drawn += curve_segments(one) >= points * 9 / 10 ? 1U : 0U;
    }
    EXPECT_GE(drawn, chart.panels) << entry;
    // The legend: the entry's text and a sample with its line and its marker (a <use> of a
    // point symbol) before the curve's own path.
    EXPECT_TRUE(has_text(plain_texts(group), entry)) << "legend: " << entry;
    if (entry != chart.band &&
        std::find(chart.unmarked.begin(), chart.unmarked.end(), entry) == chart.unmarked.end()) {
      EXPECT_NE(group.find("<use"), std::string::npos) << "marker of " << entry;
    }
  }
  const std::vector<std::string> texts = plain_texts(svg);
  for (const std::string& label : chart.labels) {
    EXPECT_TRUE(has_text(texts, label)) << "label: " << label;
  }
  for (const std::string& label :
       chart.figures == nullptr ? std::vector<std::string>{} : chart.figures()) {
    EXPECT_TRUE(has_text(texts, label)) << "note: " << label;
  }
  // Tick labels, and every other number, carry the minus sign "−", never a hyphen.
  for (const std::string& text : texts) {
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
      EXPECT_FALSE(text[i] == '-' && std::isdigit(static_cast<unsigned char>(text[i + 1])))
          << "hyphen for minus in: " << text;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Charts, ChartPictures,
    ::testing::Values(
        Chart{.name = "quadrature_f",
              .entries = rule_entries,
              .points_per_curve = 132,
              .labels = {"Anzahl der Teilintervalle n", "Abweichung |Summe − π|",
                         "Quadratur von f(x) = 4·√(1−x²) auf [0;1]: Abweichung von π",
                         "1 Einheit der letzten Stelle von π, Real6",
                         "1 Einheit der letzten Stelle von π, double", "C·n−1.5", "C·n−1",
                         "Real6 und double fallen zusammen", "10⁻¹⁶"},
              .figures = quadrature_f_figures},
        Chart{.name = "quadrature_g",
              .entries = rule_entries,
              .points_per_curve = 132,
              .labels = {"Anzahl der Teilintervalle n", "Abweichung |Summe − e|",
                         "Quadratur von g(x) = ex + 1 auf [0;1]: Abweichung von e",
                         "1 Einheit der letzten Stelle von e, Real6",
                         "1 Einheit der letzten Stelle von e, double", "C·n−4", "C·n−2", "C·n−1",
                         "kein exaktes Ergebnis", "Bis n = 32766 übernimmt die Rundung nicht:",
                         "Verfahrens- und Rundungsfehler getrennt: quadrature_v"},
              .figures = quadrature_g_figures},
        Chart{
            .name = "quadrature_v",
            .entries = {"Verfahrensfehler", "Rundungsfehler in Real6", "Rundungsfehler in double"},
            .points_per_curve = 132,
            .labels = {"Quadratur von g(x) = ex + 1: Verfahrensfehler und Rundungsfehler "
                       "getrennt",
                       "senkrecht: ab diesem n bleibt die Rundung größer (schwarz), vorhergesagt "
                       "(grau)",
                       "Betrag des Fehlers", "10⁻²⁴", "10⁴"},
            .figures = quadrature_v_figures,
            .panels = integration::quadrature_rules.size()},
        Chart{
            .name = "series",
            .entries = {"Abbruchfehler der direkten Summe (exakt)",
                        "Abbruchfehler stabil, Gliederzahl von Real6",
                        "Abbruchfehler stabil, Gliederzahl von double",
                        "stabil (halbieren und quadrieren) in Real6",
                        "stabil (halbieren und quadrieren) in double",
                        "unstabil (direkte Summe) in Real6", "unstabil (direkte Summe) in double"},
            .points_per_curve = 261,
            .labels = {"relativer Fehler gegen das exakte ex in %", "Taylorreihe von ex",
                       "100 %: keine gültige Ziffer mehr", "−50", "fällt weiter bis",
                       "Rundungseinheit u, Real6: 2⁻⁴⁰ ≈ 9.09·10⁻¹¹ %",
                       "Rundungseinheit u, double: 2⁻⁵³ ≈ 1.11·10⁻¹⁴ %",
                       "Jedes Quadrieren verdoppelt den Fehler"},
            .figures = series_figures,
            .band = "Abbruchfehler der direkten Summe (exakt)",
            .band_points = cutoff_points,
            .unmarked = {"Abbruchfehler stabil, Gliederzahl von Real6",
                         "Abbruchfehler stabil, Gliederzahl von double"}},
        Chart{.name = "cancellation",
              .entries = {"verlorene Ziffern (exakt gerechnet)"},
              .points_per_curve = 261,
              .labels = {"verlorene Dezimalziffern log10(maxk |tk| / ex)",
                         "Real6: 12.04 Ziffern (40 Bit)", "double: 15.95 Ziffern (53 Bit)",
                         "x ≥ 0: alle Glieder positiv"},
              .figures = cancellation_figures},
        Chart{.name = "series_terms",
              .entries = {"|tk|, exakt", "|Sk| ohne Rundung (exakt)", "|Sk| (Teilsumme) in Real6",
                          "|Sk| (Teilsumme) in double"},
              .points_per_curve = 66,
              .labels = {"Direkte Summe bei x = −20", "e⁻²⁰ = 2.06·10⁻⁹: der gesuchte Wert",
                         "1 Einheit der letzten Stelle der größten Teilsumme", "Betrag"},
              .figures = series_terms_figures}),
    [](const auto& case_info) { return case_info.param.name; });

}  // namespace
