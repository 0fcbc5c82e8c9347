// The command line: --help, --version, a program's own options, and the refusal of the rest.
#include "numdemo/program_options.hpp"

#include <iconv.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>

#include "numdemo/terminal/charset.hpp"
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

OptionsDecision refusal(const ProgramDescription& program, std::string_view what,
                        std::string_view argument) {
  OptionsDecision decision;
  decision.action = OptionsDecision::Action::refuse;
  decision.exit_code = 2;
  decision.output = std::string(program.name) + ": " + std::string(what) + " '" +
                    std::string(argument) + "' (Hilfe mit: " + std::string(program.name) +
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

// Stand-ins for the characters of the help texts that a charset may lack: what a German reader
// writes on a keyboard without them.
constexpr std::pair<std::string_view, std::string_view> ascii_stand_ins[] = {
    {"\u00e4", "ae"}, {"\u00f6", "oe"}, {"\u00fc", "ue"},   {"\u00c4", "Ae"},
    {"\u00d6", "Oe"}, {"\u00dc", "Ue"}, {"\u00df", "ss"},   {"\u00d7", "x"},
    {"\u00b2", "^2"}, {"\u03c0", "pi"}, {"\u221a", "sqrt"},
};

std::string_view ascii_stand_in(std::string_view character) {
  for (const auto& [utf8, ascii] : ascii_stand_ins) {
    if (character.starts_with(utf8)) return ascii;
  }
  return "?";
}

// The text in the charset of the user's locale, the one the terminal platform reads from the
// environment; a character that charset lacks becomes its ASCII stand-in, and a charset iconv
// does not know gets ASCII.
std::string in_locale_charset(const std::string& utf8_text) {
  const std::string codeset = terminal::locale_codeset();
  if (terminal::names_utf8(codeset)) return utf8_text;

  const iconv_t unknown = reinterpret_cast<iconv_t>(-1);
  iconv_t converter =
      terminal::is_plain_charset_name(codeset) ? iconv_open(codeset.c_str(), "UTF-8") : unknown;
  if (converter == unknown) converter = iconv_open("ASCII", "UTF-8");
  if (converter == unknown) return utf8_text;
  std::string result;
  std::string input = utf8_text;
  char* in = input.data();
  std::size_t in_left = input.size();
  char buffer[256];
  while (in_left > 0) {
    char* out = buffer;
    std::size_t out_left = sizeof buffer;
    const std::size_t done = iconv(converter, &in, &in_left, &out, &out_left);
    result.append(buffer, static_cast<std::size_t>(out - buffer));
    if (done == static_cast<std::size_t>(-1) && errno != E2BIG) {
      // A character the charset has no form for: its stand-in, then the next character.
      result += ascii_stand_in({in, in_left});
      std::size_t length = 1;
      while (length < in_left && (static_cast<unsigned char>(in[length]) & 0xC0) == 0x80) {
        ++length;
      }
      in += length;
      in_left -= length;
    }
  }
  // The end of the text: a charset with shift states returns to its initial one.
  char* out = buffer;
  std::size_t out_left = sizeof buffer;
  iconv(converter, nullptr, nullptr, &out, &out_left);
  result.append(buffer, static_cast<std::size_t>(out - buffer));
  iconv_close(converter);
  return result;
}

void write_all_to(int fd, const std::string& text) {
  std::size_t written = 0;
  while (written < text.size()) {
    const ssize_t n = write(fd, text.data() + written, text.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    written += static_cast<std::size_t>(n);
  }
}

}  // namespace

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

std::vector<std::string_view> handle_program_options(int argc, const char* const* argv,
                                                     const ProgramDescription& program) {
  recorded_name = program.name;
  std::span<const char* const> arguments;
  if (argv != nullptr && argc > 1) arguments = {argv + 1, static_cast<std::size_t>(argc - 1)};
  OptionsDecision decision = decide_program_options(arguments, program);
  switch (decision.action) {
    case OptionsDecision::Action::run:
      return std::move(decision.own);
    case OptionsDecision::Action::show_help:
    case OptionsDecision::Action::show_version:
      write_all_to(STDOUT_FILENO, in_locale_charset(decision.output));
      std::exit(0);
    case OptionsDecision::Action::refuse:
      // ASCII around the argument, which stays in the bytes it was given in.
      write_all_to(STDERR_FILENO, decision.output);
      std::exit(2);
  }
  std::abort();
}

std::string_view program_name() {
  return recorded_name;
}

}  // namespace numdemo
