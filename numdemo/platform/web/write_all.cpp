// write_all in the web edition: standard output is the page's (host_imports.js), whose write
// takes the whole text at once and is never short or not ready.
#include "numdemo/write_all.hpp"

#include <unistd.h>

namespace numdemo {

bool write_all(int fd, std::string_view bytes) {
  return ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
}

}  // namespace numdemo
