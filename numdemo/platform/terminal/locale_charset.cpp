// Which charset the terminal speaks, as the locale of the environment says.
#include <langinfo.h>

#include <clocale>
#include <cstdlib>
#include <string>
#include <string_view>

#include "numdemo/terminal/charset.hpp"
#include "numdemo/terminal/terminal_platform.hpp"

namespace numdemo::terminal {

namespace {

// "de_DE.ISO-8859-1@euro" gives "ISO-8859-1"; a name without a dot is taken whole ("UTF-8").
std::string_view codeset_in_locale_name(std::string_view name) {
  if (const std::size_t dot = name.find('.'); dot != std::string_view::npos) {
    name.remove_prefix(dot + 1);
  }
  // Without an "@", find gives npos and substr keeps the whole rest.
  return name.substr(0, name.find('@'));
}

}  // namespace

// Compares without case, hyphens or underscores, so "UTF-8", "utf8" and "UTF_8" all match; an
// empty codeset does not.
bool names_utf8(std::string_view codeset) {
  std::string letters;
  for (char c : codeset) {
    if (c != '-' && c != '_') letters += static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
  }
  return letters.find("utf8") != std::string::npos;
}

std::string locale_codeset() {
  const char* current = std::setlocale(LC_CTYPE, nullptr);
  // Copied, because the next setlocale call may overwrite the string that current points to.
  const std::string previous = current != nullptr ? current : "C";
  std::string codeset;
  if (std::setlocale(LC_CTYPE, "") != nullptr) {
    codeset = nl_langinfo(CODESET);
  } else {
    // The C library has no such locale, so the charset is read from the variables' text, in the
    // order setlocale itself follows; an empty variable counts as unset.
    const char* name = nullptr;
    for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
      name = std::getenv(variable);
      if (name != nullptr && *name != '\0') break;
    }
    if (name != nullptr) codeset = codeset_in_locale_name(name);
  }
  // The program's own locale comes back only after codeset holds its copy, since nl_langinfo's
  // answer depends on the locale in force.
  std::setlocale(LC_CTYPE, previous.c_str());
  return codeset;
}

TerminalCharset charset_of_locale() {
  const std::string codeset = locale_codeset();
  if (names_utf8(codeset)) return utf8_charset();
  if (std::optional<TerminalCharset> charset = charset_through_iconv(codeset)) return *charset;
  return ascii_charset();
}

}  // namespace numdemo::terminal
