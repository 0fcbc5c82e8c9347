// The program's terminal platform, on the controlling terminal.
#include <fcntl.h>
#include <langinfo.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "numdemo/console.hpp"
#include "numdemo/program.hpp"
#include "numdemo/terminal/terminal_platform.hpp"

namespace numdemo {

namespace terminal {

namespace {

bool names_utf8(std::string_view name) {
  std::string letters;
  for (char c : name) {
    if (c != '-' && c != '_') letters += static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
  }
  return letters.find("utf8") != std::string::npos;
}

[[noreturn]] void stop_without_terminal(int error) {
  std::string message(program_name());
  message += ": this program needs a terminal, but /dev/tty cannot be opened: ";
  message += std::strerror(error);
  message += "\n";
  write_all(STDERR_FILENO, message);
  _exit(1);
}

}  // namespace

bool locale_is_utf8() {
  // The character set of LC_CTYPE as the environment sets it; the locale itself stays as it was.
  const char* current = std::setlocale(LC_CTYPE, nullptr);
  const std::string previous = current != nullptr ? current : "C";
  bool utf8;
  if (std::setlocale(LC_CTYPE, "") != nullptr) {
    utf8 = names_utf8(nl_langinfo(CODESET));
  } else {
    // A locale that is not installed still says what the terminal speaks.
    const char* name = nullptr;
    for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
      name = std::getenv(variable);
      if (name != nullptr && *name != '\0') break;
    }
    utf8 = name != nullptr && names_utf8(name);
  }
  std::setlocale(LC_CTYPE, previous.c_str());
  return utf8;
}

}  // namespace terminal

Platform& terminal_platform() {
  static terminal::TerminalPlatform& platform = []() -> terminal::TerminalPlatform& {
    const int fd = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) terminal::stop_without_terminal(errno);
    const bool utf8 = terminal::locale_is_utf8();
    static terminal::TerminalPlatform instance(
        fd, utf8 ? terminal::GlyphSet::utf8 : terminal::GlyphSet::ascii,
        utf8 ? terminal::InputEncoding::utf8 : terminal::InputEncoding::latin1);
    return instance;
  }();
  return platform;
}

void console_start() {
  console_start(terminal_platform());
}

}  // namespace numdemo
