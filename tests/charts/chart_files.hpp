// The CSV files of numdemo_charts, made by running the built tool once for all test processes,
// and read back as fields.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace numdemo::testing {

struct CsvFile {
  std::string header;                          // the first line as written
  std::vector<std::vector<std::string>> rows;  // every further line, split at the commas
  std::vector<std::string> lines;              // every further line as written
};

const CsvFile& quadrature_file();
const CsvFile& crossover_file();
const CsvFile& series_file();
const CsvFile& cancellation_file();
const CsvFile& series_terms_file();

// The column of a header name; fails the test (and answers 0) for an unknown name.
std::size_t column(const CsvFile& csv, const std::string& name);
std::size_t quadrature_column(const std::string& name);
std::size_t series_column(const std::string& name);

// The fields of a line, split at every comma.
std::vector<std::string> split_fields(const std::string& line);

}  // namespace numdemo::testing
