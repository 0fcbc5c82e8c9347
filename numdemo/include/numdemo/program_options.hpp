// The command line of every program: --help and --version answered the GNU way, every other
// argument refused, all before the program takes the terminal. Also the program's own name,
// which every message to standard error starts with.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace numdemo {

// An option that a program reads itself, beside --help and --version (e.g. "--decimal").
struct OwnOption {
  std::string_view name;         // with its two dashes, e.g. "--decimal"
  std::string_view description;  // one German line for the --help list, without a newline
};

// What a program says about itself on its command line.
struct ProgramDescription {
  std::string_view name;                    // the program's own name, e.g. "trapezoid_sums"
  std::string_view help;                    // German text after the usage line, lines ending in \n
  std::span<const OwnOption> options = {};  // further options it accepts, listed before --help
  // The program's own keys, lines ending in \n. When given, the help lists them under
  // "Tasten:", followed by the line editor's keys and the break key that every program shares.
  std::string_view keys = {};
};

// What the arguments ask for. `output` is what goes to standard output (show_help,
// show_version) or the one line for standard error (refuse), newline included. The refusal is
// ASCII: it shows the argument quoted, with every byte beyond printable ASCII as \xHH, and cut
// after 80 characters ("'...'...").
struct OptionsDecision {
  enum class Action { run, show_help, show_version, refuse };
  Action action = Action::run;
  std::string output;
  int exit_code = 0;                  // 0 for run and the two answers, 2 for refuse
  std::vector<std::string_view> own;  // the own options given, by their full names, in order
};

// Decides on the arguments after the program name, in order: the first --help or --version
// decides; an own option is collected; any other argument is refused. A long option may be
// shortened to any unambiguous prefix ("--vers"); "--" ends the options, and the programs take
// no operands, so anything after it is refused too. Pure: writes nothing.
OptionsDecision decide_program_options(std::span<const char* const> arguments,
                                       const ProgramDescription& program);

// The whole handling for main(argc, argv), as the platform does it: records the program's name
// for messages, then returns the own options given. On the terminal it first prints the help
// or the version to standard output (in the charset of the user's locale) and exits with 0, or
// prints the refusal to standard error and exits with 2; the page passes no arguments.
std::vector<std::string_view> handle_program_options(int argc, const char* const* argv,
                                                     const ProgramDescription& program);

// Bytes from outside (an argument, an input line) as a message shows them, in ASCII only, so
// that none of them can drive the terminal: printable ASCII as it is, a backslash and a single
// quote with a backslash before them, every other byte as \xHH. At most `limit` characters of
// that form, never cut inside an escape; `cut` tells whether bytes were left out.
struct ShownText {
  std::string text;
  bool cut = false;
};
ShownText shown_text(std::string_view bytes, std::size_t limit);

// The name that messages start with: the one recorded last, "numdemo" before that.
void record_program_name(std::string_view name);
std::string_view program_name();

}  // namespace numdemo
