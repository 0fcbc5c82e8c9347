// The command line in the web edition: the page starts every program without arguments, so
// there is nothing to answer or refuse, and no own option is ever given. (The terminal's
// handling converts its texts to the locale's charset, whose tables the page has no use for.)
#include "numdemo/program_options.hpp"

namespace numdemo {

std::vector<std::string_view> handle_program_options(int, const char* const*,
                                                     const ProgramDescription& program) {
  record_program_name(program.name);
  return {};
}

}  // namespace numdemo
