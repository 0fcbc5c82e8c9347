// The charts that scripts/charts drew: every SVG has a curve for each of its legend entries,
// drawn through about as many points as the file has rows for it, and its titles and axis
// labels. The test command runs scripts/charts into a scratch folder and names it in
// NUMDEMO_CHARTS_DIR; without it there is nothing to look at, and the tests are skipped.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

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

// The points of the curve that gnuplot drew for the legend entry: the segments ("L") of the
// paths in the entry's group, which begins with <title>entry</title> and ends where the next
// plot's group begins.
std::size_t curve_segments(const std::string& svg, const std::string& entry) {
  const std::size_t start = svg.find("<title>" + entry + "</title>");
  if (start == std::string::npos) return 0;
  std::size_t end = svg.find("<g id=\"gnuplot_plot_", start);
  if (end == std::string::npos) end = svg.size();
  std::size_t segments = 0;
  for (std::size_t at = svg.find("<path", start); at < end; at = svg.find("<path", at + 1)) {
    const std::size_t close = svg.find("/>", at);
    for (std::size_t i = at; i < close && i < end; ++i) segments += svg[i] == 'L' ? 1U : 0U;
  }
  return segments;
}

struct Chart {
  std::string name;
  std::vector<std::string> entries;
  std::size_t points_per_curve;  // rows in the file for one entry
  std::vector<std::string> labels;
};

void PrintTo(const Chart& chart, std::ostream* out) {
  *out << chart.name;
}

const std::vector<std::string> rule_entries = {
    "Trapez (Real6)",    "Trapez (double)",    "Simpson (Real6)",  "Simpson (double)",
    "MacLaurin (Real6)", "MacLaurin (double)", "Rechteck (Real6)", "Rechteck (double)"};

class ChartPictures : public ::testing::TestWithParam<Chart> {};

TEST_P(ChartPictures, SvgHasEveryCurveAndItsLabels) {
  if (charts_dir().empty()) GTEST_SKIP() << "NUMDEMO_CHARTS_DIR is not set";
  const Chart& chart = GetParam();
  for (const char* kind : {".svg", ".png"}) {
    const auto path = std::filesystem::path(charts_dir()) / (chart.name + kind);
    ASSERT_TRUE(std::filesystem::exists(path)) << path;
    EXPECT_GT(std::filesystem::file_size(path), 10000U) << path;
  }
  const std::string svg = read_text(std::filesystem::path(charts_dir()) / (chart.name + ".svg"));
  for (const std::string& entry : chart.entries) {
    // The key's sample adds one segment; points where the error is 0 are left out of a
    // logarithmic axis, a few per curve.
    EXPECT_GE(curve_segments(svg, entry), chart.points_per_curve * 9 / 10) << entry;
    EXPECT_NE(svg.find(">" + entry + "</tspan>"), std::string::npos) << "legend: " << entry;
  }
  for (const std::string& label : chart.labels) {
    EXPECT_NE(svg.find(label), std::string::npos) << "label: " << label;
  }
}

INSTANTIATE_TEST_SUITE_P(
    ThreeCharts, ChartPictures,
    ::testing::Values(
        Chart{"quadrature_f",
              rule_entries,
              132,
              {"Anzahl der Teilintervalle n", "Fehler |Summe − π|", "Quadratur von f(x)",
               "1 Einheit der letzten Stelle (Real6)", "1 Einheit der letzten Stelle (double)"}},
        Chart{"quadrature_g",
              rule_entries,
              132,
              {"Anzahl der Teilintervalle n", "Fehler |Summe − e|", "Quadratur von g(x)"}},
        Chart{"series",
              {"stabil (Real6)", "stabil (double)", "unstabil (Real6)", "unstabil (double)"},
              261,
              {"relativer Fehler in %", "Taylorreihe von e", "100 %: keine gültige Ziffer mehr"}}),
    [](const auto& case_info) { return case_info.param.name; });

}  // namespace
