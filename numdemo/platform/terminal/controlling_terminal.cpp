// The program's terminal platform, on the controlling terminal.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <string_view>

#include "numdemo/program.hpp"
#include "numdemo/program_options.hpp"
#include "numdemo/terminal/charset.hpp"
#include "numdemo/terminal/terminal_platform.hpp"
#include "numdemo/write_all.hpp"

namespace numdemo {

namespace terminal {

namespace {

[[noreturn]] void stop_without_terminal(int error) {
  std::string message(program_name());
  message += ": this program needs a terminal, but /dev/tty cannot be opened: ";
  message += std::strerror(error);
  message += "\n";
  write_all(STDERR_FILENO, message);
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
