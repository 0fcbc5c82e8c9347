// The command line on the terminal: the help or the version on standard output in the charset
// of the user's locale, a refusal on standard error, each followed by the exit.
#include <iconv.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>

#include "locale_text.hpp"
#include "numdemo/program_options.hpp"
#include "numdemo/terminal/charset.hpp"
#include "numdemo/write_all.hpp"

namespace numdemo {

namespace terminal {

namespace {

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

}  // namespace

std::string in_locale_charset(const std::string& utf8_text) {
  const std::string codeset = locale_codeset();
  if (names_utf8(codeset)) return utf8_text;

  const iconv_t unknown = reinterpret_cast<iconv_t>(-1);
  iconv_t converter =
      is_plain_charset_name(codeset) ? iconv_open(codeset.c_str(), "UTF-8") : unknown;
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

}  // namespace terminal

std::vector<std::string_view> handle_program_options(int argc, const char* const* argv,
                                                     const ProgramDescription& program) {
  record_program_name(program.name);
  std::span<const char* const> arguments;
  if (argv != nullptr && argc > 1) arguments = {argv + 1, static_cast<std::size_t>(argc - 1)};
  OptionsDecision decision = decide_program_options(arguments, program);
  switch (decision.action) {
    case OptionsDecision::Action::run:
      return std::move(decision.own);
    case OptionsDecision::Action::show_help:
    case OptionsDecision::Action::show_version:
      write_all(STDOUT_FILENO, terminal::in_locale_charset(decision.output));
      std::exit(0);
    case OptionsDecision::Action::refuse:
      // ASCII, the argument escaped: the same bytes in every charset.
      write_all(STDERR_FILENO, decision.output);
      std::exit(2);
  }
  std::abort();
}

}  // namespace numdemo
