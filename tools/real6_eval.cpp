// real6_eval: Real6 from the command line, an answer for each input line.
//
// Usage: real6_eval [--decimal] < lines       (also --help, --version)
//
// A line is a command word and its arguments, separated by blanks or tabs (a line end of CR LF
// is taken as LF). The commands, their arguments and what they answer are the table in
// real6_eval_command_table.hpp; --help lists it, and the man page doc/man/real6_eval.1.scd
// describes each command in full.
//
// A line is bad input when it is empty or blank, when its command word is unknown, or when its
// command refuses its arguments. It is answered "bad input: " and the reason, and the tool goes
// on with the next line. An operation that stops with a run-time error answers "error NNN".
//
// Each answer line is flushed at once, so a script can drive the tool line by line. The exit
// code is 0 at the end of the input, or 1 if any line was bad. An unknown option is refused with
// one line on standard error and exit code 2; --help and --version answer on standard output.
#include <cstddef>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "numdemo/program_options.hpp"
#include "numdemo/run_time_error.hpp"
#include "real6_eval_command_table.hpp"
#include "real6_eval_commands.hpp"

namespace real6_eval {

namespace {

// The words of a line, split at blanks and tabs; a CR at the end belongs to a CR LF line end.
std::vector<std::string_view> split_words(std::string_view line) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    const std::size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

Answer answer_line(std::string_view line) {
  const std::vector<std::string_view> words = split_words(line);
  if (words.empty()) return Answer::bad_input("empty line");
  const Command* command = find_command(words[0]);
  if (command == nullptr) return Answer::bad_input("unknown command: " + echoed(words[0]));
  try {
    return command->handler(Arguments(words).subspan(1));
  } catch (const numdemo::RunTimeError& error) {
    return Answer::line(run_time_error_line(error));
  }
}

// The help's list of commands: a row for each command of the table, its answer in the column
// after the synopsis, as the options are listed below it.
constexpr std::size_t synopsis_width = 20;
constexpr std::size_t help_columns = 80;

// The columns of a UTF-8 text: one for each character.
constexpr std::size_t columns(std::string_view text) {
  std::size_t count = 0;
  for (char c : text) count += (static_cast<unsigned char>(c) & 0xC0) == 0x80 ? 0 : 1;
  return count;
}

constexpr bool every_command_row_fits() {
  for (const Command& command : command_table) {
    // Two blanks at least between the synopsis and the answer.
    if (command.name.size() + 1 + command.arguments.size() + 2 > synopsis_width) return false;
    if (2 + synopsis_width + columns(command.answer) > help_columns) return false;
  }
  return true;
}
static_assert(every_command_row_fits(), "a row of the help's command list is too wide");

std::string command_list() {
  std::string list;
  for (const Command& command : command_table) {
    std::string synopsis(command.name);
    if (!command.arguments.empty()) synopsis += " " + std::string(command.arguments);
    synopsis.resize(synopsis_width, ' ');
    list += "  " + synopsis + std::string(command.answer) + "\n";
  }
  return list;
}

}  // namespace

}  // namespace real6_eval

namespace {

constexpr numdemo::OwnOption decimal_option = {
    "--decimal", "Werte als Dezimaltext der Breite 14 statt als Hex-Bytes"};

// The help after the usage line, with the command list from the table.
std::string help_text() {
  return "Rechnet mit Real6, dem Sechs-Byte-Typ der Demonstratoren: liest je Zeile einen\n"
         "Befehl von der Standardeingabe und antwortet mit einer Zeile (terms mit\n"
         "mehreren).\n"
         "\n"
         "Operanden: die sechs Bytes als 12 Hex-Ziffern (810000000000 ist 1) oder \"=\" und\n"
         "eine Dezimalzahl (=-50, =1e1, =0.1).\n"
         "\n"
         "Befehle:\n" +
         real6_eval::command_list() +
         "\n"
         "Fehler einer Rechnung antworten \"error NNN\", falsche Zeilen \"bad input: ...\".\n"
         "Exit-Code: 0, oder 1, wenn eine Zeile falsch war.\n";
}

}  // namespace

int main(int argc, char** argv) {
  const std::string help = help_text();
  const numdemo::ProgramDescription description = {"real6_eval", help, {&decimal_option, 1}};
  const std::vector<std::string_view> options =
      numdemo::handle_program_options(argc, argv, description);
  if (!options.empty()) real6_eval::set_value_form(real6_eval::ValueForm::decimal);

  bool any_bad = false;
  std::string line;
  while (std::getline(std::cin, line)) {
    const real6_eval::Answer answer = real6_eval::answer_line(line);
    if (answer.bad) any_bad = true;
    for (const std::string& text : answer.lines) std::cout << text << std::endl;
  }
  return any_bad ? 1 : 0;
}
