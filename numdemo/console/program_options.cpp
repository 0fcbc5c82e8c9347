// The command line: --help, --version, a program's own options, and the refusal of the rest,
// decided; what a platform does with the decision is its own (see handle_program_options).
#include "numdemo/program_options.hpp"

#include <string>
#include <string_view>

#include "numdemo/version.hpp"

namespace numdemo {

namespace {

std::string_view recorded_name = "numdemo";

constexpr std::string_view help_option = "--help";
constexpr std::string_view version_option = "--version";

// The keys of the line editor and the break key, the same in every program on the terminal.
constexpr std::string_view shared_keys =
    "  R\u00fccktaste, Strg-S   ein Zeichen der Eingabe l\u00f6schen\n"
    "  Esc, Strg-A         die ganze Eingabe l\u00f6schen\n"
    "  Strg-D, Strg-F      das n\u00e4chste Zeichen, den Rest der vorigen Eingabe holen\n"
    "  Strg-\\              Abbruch: schreibt ^C und beendet sofort mit Exit-Code 255\n";

std::string help_text(const ProgramDescription& program) {
  std::string text = "Aufruf: ";
  text += program.name;
  text += " [OPTION]\n";
  text += program.help;
  if (!program.keys.empty()) {
    text += "\nTasten:\n";
    text += program.keys;
    text += shared_keys;
  }
  text += "\nOptionen:\n";
  auto add_line = [&text](std::string_view name, std::string_view description) {
    text += "  ";
    text += name;
    text.append(name.size() < 20 ? 20 - name.size() : 1, ' ');
    text += description;
    text += '\n';
  };
  for (const OwnOption& option : program.options) add_line(option.name, option.description);
  add_line(help_option, "diese Hilfe zeigen und beenden");
  add_line(version_option, "Name und Version zeigen und beenden");
  return text;
}

std::string version_text(const ProgramDescription& program) {
  std::string text(program.name);
  text += " (numdemo) ";
  text += project_version;
  text += "\nCopyright (C) 2026 numdemo developers\n";
  text += "Lizenz MIT: freie Software, ohne jede Gew\u00e4hrleistung.\n";
  return text;
}

// The most of a refused argument that its message shows, counted in the characters shown.
constexpr std::size_t shown_argument_limit = 80;

// A refused argument as its message shows it: between single quotes, "..." after the closing
// quote when it was cut.
std::string shown_argument(std::string_view argument) {
  const ShownText shown = shown_text(argument, shown_argument_limit);
  return "'" + shown.text + (shown.cut ? "'..." : "'");
}

OptionsDecision refusal(const ProgramDescription& program, std::string_view what,
                        std::string_view argument) {
  OptionsDecision decision;
  decision.action = OptionsDecision::Action::refuse;
  decision.exit_code = 2;
  decision.output = std::string(program.name) + ": " + std::string(what) + " " +
                    shown_argument(argument) + " (Hilfe mit: " + std::string(program.name) +
                    " --help)\n";
  return decision;
}

// The full option names that `argument` is an exact name or an unambiguous prefix of; an exact
// name wins over longer names it is a prefix of.
std::vector<std::string_view> matching_options(std::string_view argument,
                                               const ProgramDescription& program) {
  std::vector<std::string_view> names{help_option, version_option};
  for (const OwnOption& option : program.options) names.push_back(option.name);
  std::vector<std::string_view> matches;
  for (std::string_view name : names) {
    if (name == argument) return {name};
    if (name.starts_with(argument)) matches.push_back(name);
  }
  return matches;
}

}  // namespace

ShownText shown_text(std::string_view bytes, std::size_t limit) {
  constexpr char hex_digits[] = "0123456789ABCDEF";
  ShownText shown;
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    std::string piece;
    if (c == '\\' || c == '\'') {
      piece = {'\\', c};
    } else if (byte < 0x20 || byte > 0x7E) {
      piece = {'\\', 'x', hex_digits[byte >> 4], hex_digits[byte & 0xF]};
    } else {
      piece = {c};
    }
    if (shown.text.size() + piece.size() > limit) {
      shown.cut = true;
      break;
    }
    shown.text += piece;
  }
  return shown;
}

OptionsDecision decide_program_options(std::span<const char* const> arguments,
                                       const ProgramDescription& program) {
  OptionsDecision decision;
  bool options_ended = false;
  for (const char* raw : arguments) {
    const std::string_view argument = raw != nullptr ? raw : "";
    if (options_ended || !argument.starts_with("--") || argument.size() == 2) {
      if (!options_ended && argument == "--") {
        options_ended = true;
        continue;
      }
      return refusal(program, "unerwartetes Argument", argument);
    }
    const std::vector<std::string_view> matches = matching_options(argument, program);
    if (matches.empty()) return refusal(program, "unbekannte Option", argument);
    if (matches.size() > 1) return refusal(program, "mehrdeutige Option", argument);
    const std::string_view option = matches.front();
    if (option == help_option) {
      return {OptionsDecision::Action::show_help, help_text(program), 0, {}};
    }
    if (option == version_option) {
      return {OptionsDecision::Action::show_version, version_text(program), 0, {}};
    }
    decision.own.push_back(option);
  }
  return decision;
}

void record_program_name(std::string_view name) {
  recorded_name = name;
}

std::string_view program_name() {
  return recorded_name;
}

}  // namespace numdemo
