// The check of the fuzz targets: a broken invariant prints what broke, with the details the
// caller gives, and aborts, which libFuzzer reports as a crash and keeps the input of.
//
//   FUZZ_CHECK(line.size() <= 126, "a line holds at most 126 characters", "length ", line.size());
//
// The details are evaluated only when the invariant is broken, so they may be costly.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>

#define FUZZ_CHECK(condition, invariant, ...)                                         \
  do {                                                                                \
    if (!(condition)) ::numdemo::fuzzing::fail(invariant __VA_OPT__(, ) __VA_ARGS__); \
  } while (false)

namespace numdemo::fuzzing {

template <typename... Details>
[[noreturn]] void fail(const char* invariant, const Details&... details) {
  std::ostringstream text;
  ((void)(text << details), ...);
  std::fprintf(stderr, "\nBROKEN INVARIANT: %s\n%s\n", invariant, text.str().c_str());
  std::abort();
}

// A byte string with every byte outside printable ASCII as \xHH, for the details.
inline std::string quoted(std::string_view bytes) {
  std::string text = "\"";
  for (char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    if (b >= 0x20 && b < 0x7F && b != '"' && b != '\\') {
      text += c;
    } else {
      static constexpr char hex[] = "0123456789ABCDEF";
      text += "\\x";
      text += hex[b >> 4];
      text += hex[b & 0xF];
    }
  }
  return text + "\"";
}

}  // namespace numdemo::fuzzing
