// The program's terminal platform, on the controlling terminal.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <string_view>

#include "locale_text.hpp"
#include "numdemo/program.hpp"
#include "numdemo/program_options.hpp"
#include "numdemo/terminal/charset.hpp"
#include "numdemo/terminal/terminal_platform.hpp"
#include "numdemo/write_all.hpp"

namespace numdemo {

namespace terminal {

namespace {

// Why /dev/tty could not be opened: the error's name, and in German what the usual ones mean.
std::string reason(int error) {
  const char* name = strerrorname_np(error);
  std::string text = name != nullptr ? name : "Fehler " + std::to_string(error);
  switch (error) {
    case ENXIO:
      return text + ": kein steuerndes Terminal";
    case ENOENT:
      return text + ": /dev/tty fehlt";
    case EACCES:
    case EPERM:
      return text + ": keine Berechtigung";
    default:
      return text;
  }
}

// One German line on standard error, in the locale's charset, then exit code 1.
[[noreturn]] void stop_without_terminal(int error) {
  std::string message(program_name());
  message += ": braucht ein Terminal; /dev/tty l\u00e4sst sich nicht \u00f6ffnen (";
  message += reason(error);
  message += ")\n";
  write_all(STDERR_FILENO, in_locale_charset(message));
  _exit(1);
}

}  // namespace

}  // namespace terminal

Platform& program_platform() {
  static terminal::TerminalPlatform& platform = []() -> terminal::TerminalPlatform& {
    const int fd = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) terminal::stop_without_terminal(errno);
    static terminal::TerminalPlatform instance(fd, terminal::charset_of_locale());
    return instance;
  }();
  return platform;
}

}  // namespace numdemo
