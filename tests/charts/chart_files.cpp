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
  CsvFile crossover;
  CsvFile series;
  CsvFile cancellation;
  CsvFile series_terms;
};

// Runs the tool into a folder of its own and keeps the files beside the tool, in a folder named
// for the tool's modification time: the test processes that ctest starts for every test share
// one run, and a rebuilt tool makes its files anew. Two processes racing for the first run both
// make the files; the rename decides whose are kept.
std::filesystem::path make_chart_files() {
  const std::filesystem::path tool(tool_path);
  const auto stamp = static_cast<unsigned long long>(
      std::filesystem::last_write_time(tool).time_since_epoch().count());
  const std::filesystem::path kept =
      tool.parent_path().parent_path() / "chart-test-data" / ("tool_" + std::to_string(stamp));
  if (std::filesystem::exists(kept / "series_terms.csv")) return kept;

  std::filesystem::create_directories(kept.parent_path());
  std::string folder = (kept.parent_path() / "run_XXXXXX").string();
  if (mkdtemp(folder.data()) == nullptr) throw std::runtime_error("mkdtemp failed in " + folder);
  const std::string command = "'" + tool_path + "' '" + folder + "'";
  const int status = std::system(command.c_str());
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    throw std::runtime_error("numdemo_charts failed: " + command);
  }
  std::error_code error;
  std::filesystem::rename(folder, kept, error);
  if (error) std::filesystem::remove_all(folder);  // another process was first
  // The files of earlier builds of the tool are of no further use.
  for (const auto& entry : std::filesystem::directory_iterator(kept.parent_path())) {
    const std::string name = entry.path().filename().string();
    if (entry.path() != kept && name.rfind("run_", 0) != 0) {
      std::filesystem::remove_all(entry.path(), error);
    }
  }
  return kept;
}

ChartFiles read_chart_files() {
  const std::filesystem::path folder = make_chart_files();
  return {read_csv(folder / "quadrature.csv"), read_csv(folder / "crossover.csv"),
          read_csv(folder / "series.csv"), read_csv(folder / "cancellation.csv"),
          read_csv(folder / "series_terms.csv")};
}

const ChartFiles& chart_files() {
  static const ChartFiles files = read_chart_files();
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

const CsvFile& crossover_file() {
  return chart_files().crossover;
}

const CsvFile& series_file() {
  return chart_files().series;
}

const CsvFile& cancellation_file() {
  return chart_files().cancellation;
}

const CsvFile& series_terms_file() {
  return chart_files().series_terms;
}

std::size_t column(const CsvFile& csv, const std::string& name) {
  return column_of(csv, name);
}

std::size_t quadrature_column(const std::string& name) {
  return column_of(quadrature_file(), name);
}

std::size_t series_column(const std::string& name) {
  return column_of(series_file(), name);
}

}  // namespace numdemo::testing
