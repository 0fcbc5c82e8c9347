// The page's reference against numdemo_charts': the chart module computes the exact columns with
// the project's reference library, numdemo_charts with MPFR, and both must write the same bytes.
// Here the library runs natively, so that a difference shows without a browser; the browser
// tests compare the page's files with the tool's as well.
#include <gtest/gtest.h>

#include <cstddef>
#include <sstream>
#include <string>
#include <vector>

#include "charts/chart_csv.hpp"
#include "charts/chart_files.hpp"
#include "charts/exact_columns.hpp"
#include "charts/library_reference.hpp"

namespace {

using numdemo::testing::CsvFile;

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);) lines.push_back(line);
  return lines;
}

// Every file with exact columns: the rules without rounding (with the crossovers taken from
// them) and the series.
TEST(ChartLibraryReference, WritesEveryExactFileAsTheToolDoesWithMpfr) {
  using charts::LibraryReference;
  const std::vector<charts::QuadratureRow> quadrature =
      charts::exact_quadrature_rows<LibraryReference>();
  const struct {
    std::string name;
    std::string text;
    const CsvFile* file;
  } files[] = {
      {"quadrature.csv", charts::quadrature_csv(quadrature), &numdemo::testing::quadrature_file()},
      {"crossover.csv", charts::crossover_csv(charts::crossover_rows(quadrature)),
       &numdemo::testing::crossover_file()},
      {"series.csv", charts::series_csv(charts::exact_series_rows<LibraryReference>()),
       &numdemo::testing::series_file()},
      {"cancellation.csv", charts::cancellation_csv(charts::cancellation_rows<LibraryReference>()),
       &numdemo::testing::cancellation_file()},
      {"series_terms.csv",
       charts::series_terms_csv(charts::exact_series_term_rows<LibraryReference>()),
       &numdemo::testing::series_terms_file()},
  };
  for (const auto& [name, text, file] : files) {
    const std::vector<std::string> lines = lines_of(text);
    ASSERT_EQ(lines.size(), file->lines.size() + 1) << name;
    EXPECT_EQ(lines[0], file->header) << name;
    for (std::size_t i = 1; i < lines.size(); ++i) {
      EXPECT_EQ(lines[i], file->lines[i - 1]) << name << " row " << i;
    }
  }
}

}  // namespace
