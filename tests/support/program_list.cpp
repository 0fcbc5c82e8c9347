/*
 * Splits the space-separated NUMDEMO_PROGRAM_LIST into names once, on the first call, and hands
 * every caller a reference to that same vector.
 */
#include "support/program_list.hpp"

#include <string_view>

namespace numdemo::testing {

const std::vector<std::string>& listed_programs() {
  static const std::vector<std::string> programs = [] {
    std::vector<std::string> names(1);
    for (const char c : std::string_view(NUMDEMO_PROGRAM_LIST)) {
      if (c == ' ') {
        names.emplace_back();
      } else {
        names.back() += c;
      }
    }
    return names;
  }();
  return programs;
}

}  // namespace numdemo::testing
