// The command line on the terminal: the help or the version on standard output in the charset
// of the user's locale, a refusal on standard error, each followed by the exit.
#include <iconv.h>
#include <unistd.h>

#include <algorithm>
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

// The UTF-8 piece in the converter's charset, every character it lacks as its stand-in; `extra`
// grows by the columns the stand-ins take beyond the one of the character each replaces.
std::string converted(iconv_t converter, std::string_view utf8, std::size_t& extra) {
  std::string result;
  std::string input(utf8);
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
      const std::string_view stand_in = ascii_stand_in({in, in_left});
      result += stand_in;
      extra += stand_in.size() - 1;
      std::size_t length = 1;
      while (length < in_left && (static_cast<unsigned char>(in[length]) & 0xC0) == 0x80) {
        ++length;
      }
      in += length;
      in_left -= length;
    }
  }
  return result;
}

}  // namespace

// Help texts align their columns with runs of blanks ("  Esc, Strg-A         die ganze ...").
// A stand-in longer than its character would push the rest of its line to the right, so the
// next run of two or more blanks on the line gives those columns back (down to one blank):
// the column after it starts where it does in UTF-8.
std::string in_locale_charset(const std::string& utf8_text) {
  const std::string codeset = locale_codeset();
  if (names_utf8(codeset)) return utf8_text;

  const iconv_t unknown = reinterpret_cast<iconv_t>(-1);
  iconv_t converter =
      is_plain_charset_name(codeset) ? iconv_open(codeset.c_str(), "UTF-8") : unknown;
  if (converter == unknown) converter = iconv_open("ASCII", "UTF-8");
  if (converter == unknown) return utf8_text;
  const std::string_view text = utf8_text;
  std::string result;
  std::size_t extra = 0;  // the columns the line's stand-ins have added and not given back
  std::size_t at = 0;
  while (at < text.size()) {
    // Up to the end of the line or the next run of two or more blanks.
    std::size_t end = at;
    while (end < text.size() && text[end] != '\n' &&
           !(text[end] == ' ' && end + 1 < text.size() && text[end + 1] == ' ')) {
      ++end;
    }
    result += converted(converter, text.substr(at, end - at), extra);
    if (end == text.size()) break;
    if (text[end] == '\n') {
      result += converted(converter, "\n", extra);
      extra = 0;
      at = end + 1;
      continue;
    }
    std::size_t blanks = 0;
    while (end + blanks < text.size() && text[end + blanks] == ' ') ++blanks;
    const std::size_t given_back = std::min(extra, blanks - 1);
    extra -= given_back;
    result += converted(converter, std::string(blanks - given_back, ' '), extra);
    at = end + blanks;
  }
  // The end of the text: a charset with shift states returns to its initial one.
  char buffer[256];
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
