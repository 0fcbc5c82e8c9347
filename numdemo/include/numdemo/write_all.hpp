// Writing a whole text to a file descriptor, as the programs' few direct writes need it: the
// terminal's output, the run-time error message, the answers to the command line.
#pragma once

#include <string_view>

namespace numdemo {

// Writes all bytes to fd, across short writes, interrupted calls and a descriptor that is not
// ready (it waits until it is); false on any other error. Safe in a signal handler.
bool write_all(int fd, std::string_view bytes);

}  // namespace numdemo
