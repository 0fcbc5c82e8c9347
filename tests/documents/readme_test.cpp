// The README against the build's list of programs: its first line counts them, as the package's
// description does (generated/program-count), and its table at the top has a row for each, in
// the list's order, and for no other.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "support/program_list.hpp"

namespace {

std::string read_text(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

TEST(Readme, CountsAndTablesEveryListedProgram) {
  const std::string readme = read_text(std::string(NUMDEMO_SOURCE_DIR) + "/README.md");
  ASSERT_FALSE(readme.empty());
  std::string count = read_text(std::string(NUMDEMO_BUILD_DIR) + "/generated/program-count");
  while (!count.empty() && count.back() == '\n') count.pop_back();
  ASSERT_FALSE(count.empty());
  EXPECT_TRUE(readme.starts_with("# numdemo\n\n" + count + " classroom demonstrators"))
      << "the README's first line does not count " << count << " programs";

  // The rows of the first table: "| `name` | ...".
  std::vector<std::string> rows;
  std::istringstream lines(readme);
  bool in_table = false;
  for (std::string line; std::getline(lines, line);) {
    if (line.starts_with("| `")) {
      in_table = true;
      rows.push_back(line.substr(3, line.find('`', 3) - 3));
    } else if (in_table && !line.starts_with("|")) {
      break;
    }
  }
  EXPECT_EQ(rows, numdemo::testing::listed_programs()) << "the README's table of programs";
}

}  // namespace
