#include "charts/chart_files.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace numdemo::testing {

namespace {

const std::string tool_path = std::string(NUMDEMO_BIN_DIR) + "/numdemo_charts";

CsvFile read_csv(const std::filesystem::path& path) {
  std::ifstream file(path);
  if (!file) throw std::runtime_error("cannot read " + path.string());
  CsvFile csv;
  std::getline(file, csv.header);
  for (std::string line; std::getline(file, line);) {
    csv.rows.push_back(split_fields(line));
    csv.lines.push_back(line);
  }
  return csv;
}

struct ChartFiles {
  CsvFile quadrature;
  CsvFile series;
};

// Runs the tool into a folder of its own; the folder is removed once both files are read.
ChartFiles make_chart_files() {
  char folder[] = "/tmp/numdemo_charts_test_XXXXXX";
  if (mkdtemp(folder) == nullptr) throw std::runtime_error("mkdtemp failed");
  const std::string command = "'" + tool_path + "' '" + folder + "'";
  const int status = std::system(command.c_str());
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    throw std::runtime_error("numdemo_charts failed: " + command);
  }
  ChartFiles files{read_csv(std::filesystem::path(folder) / "quadrature.csv"),
                   read_csv(std::filesystem::path(folder) / "series.csv")};
  std::filesystem::remove_all(folder);
  return files;
}

const ChartFiles& chart_files() {
  static const ChartFiles files = make_chart_files();
  return files;
}

std::size_t column_of(const CsvFile& csv, const std::string& name) {
  const std::vector<std::string> names = split_fields(csv.header);
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (names[i] == name) return i;
  }
  ADD_FAILURE() << "no column " << name << " in " << csv.header;
  return 0;
}

}  // namespace

std::vector<std::string> split_fields(const std::string& line) {
  std::vector<std::string> fields(1);
  for (char c : line) {
    if (c == ',') {
      fields.emplace_back();
    } else {
      fields.back() += c;
    }
  }
  return fields;
}

const CsvFile& quadrature_file() {
  return chart_files().quadrature;
}

const CsvFile& series_file() {
  return chart_files().series;
}

std::size_t quadrature_column(const std::string& name) {
  return column_of(quadrature_file(), name);
}

std::size_t series_column(const std::string& name) {
  return column_of(series_file(), name);
}

}  // namespace numdemo::testing
