// The page's reference against numdemo_charts': the chart module computes the exact columns with
// the project's reference library, numdemo_charts with MPFR, and both must write the same bytes.
// Here the library runs natively, so that a difference shows without a browser; the browser
// tests compare the page's files with the tool's as well.
#include <gtest/gtest.h>

#include <cstddef>
#include <sstream>
#include <string>
#include <vector>

#include "charts/chart_files.hpp"
#include "charts/chart_texts.hpp"
#include "charts/library_reference.hpp"

namespace {

using numdemo::testing::CsvFile;

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);) lines.push_back(line);
  return lines;
}

TEST(ChartLibraryReference, WritesEveryFileAsTheToolDoesWithMpfr) {
  const std::vector<charts::ChartText> texts = charts::chart_texts<charts::LibraryReference>();
  const std::vector<const CsvFile*> files = {
      &numdemo::testing::quadrature_file(), &numdemo::testing::series_file(),
      &numdemo::testing::cancellation_file(), &numdemo::testing::series_terms_file()};
  ASSERT_EQ(texts.size(), files.size());
  for (std::size_t f = 0; f < files.size(); ++f) {
    const std::vector<std::string> lines = lines_of(texts[f].text);
    ASSERT_EQ(lines.size(), files[f]->lines.size() + 1) << texts[f].file;
    EXPECT_EQ(lines[0], files[f]->header) << texts[f].file;
    for (std::size_t i = 1; i < lines.size(); ++i) {
      EXPECT_EQ(lines[i], files[f]->lines[i - 1]) << texts[f].file << " row " << i;
    }
  }
}

}  // namespace
