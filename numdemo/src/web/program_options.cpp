// The command line in the web edition: the page starts every program without arguments, so
// there is nothing to answer or refuse, and no own option is ever given. (The terminal's
// handling converts its texts to the locale's charset, whose tables the page has no use for.)
#include "numdemo/program_options.hpp"

namespace numdemo {

namespace {
std::string_view recorded_name = "numdemo";
}  // namespace

std::vector<std::string_view> handle_program_options(int, const char* const*,
                                                     const ProgramDescription& program) {
  recorded_name = program.name;
  return {};
}

std::string_view program_name() {
  return recorded_name;
}

}  // namespace numdemo
