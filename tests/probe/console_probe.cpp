// console_probe: drives the Console on the terminal platform through one scenario, so that the
// end-to-end tests can watch what a real terminal receives and how the process ends.
//
//   console_probe glyphs            every code through write_char, a text, a bell; waits a key
//   console_probe keys              each read_key result as a number on its own row, until q
//   console_probe echo              each read_line result in brackets, until an empty line
//   console_probe integer [row]     read_integer in a loop from the given row, until 0
//   console_probe fill [col row]    "Zeile n" on every row, cursor placed; echoes keys until q
//   console_probe count             writes numbers, one a row, without end
//   console_probe crash             waits a key: s faults on a memory access, a aborts
#include <sys/mman.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "numdemo/console.hpp"
#include "numdemo/program.hpp"

namespace {

using namespace numdemo;

struct Arguments {
  int count;
  char** values;
  int number(int index, int fallback) const {
    if (index >= count) return fallback;
    std::string_view text(values[index]);
    int value = fallback;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
  }
};

// Rows 1 to 8 hold the codes 0 to 255, 32 a row. BEL, BS, LF and CR act instead of showing,
// so a blank stands in their place and keeps the columns aligned.
void glyphs(const Arguments&) {
  clear_screen();
  for (int code = 0; code < 256; ++code) {
    if (code % 32 == 0) go_to_xy(1, static_cast<std::uint8_t>(code / 32 + 1));
    bool acts = code == 7 || code == 8 || code == 10 || code == 13;
    write_char(acts ? ' ' : static_cast<std::uint8_t>(code));
  }
  go_to_xy(1, 10);
  // "Größe: √x² │─┼ äöü ÄÖÜ" in code page 437.
  write_text("Gr\224\341e: \373x\375 \263\304\305 \204\224\201 \216\231\232");
  go_to_xy(1, 11);
  write_text("Klingel");
  write_char(7);
  write_text("!");
  go_to_xy(17, 12);
  read_key();
}

void keys(const Arguments&) {
  clear_screen();
  write_text("Tasten:");
  write_line();
  for (;;) {
    std::uint8_t key = read_key();
    write_integer(key);
    write_line();
    if (key == 'q') return;
  }
}

void echo(const Arguments&) {
  clear_screen();
  for (;;) {
    write_text("> ");
    Text line = read_line();
    write_text("[");
    write_text(line);
    write_text("]");
    write_line();
    if (line.empty()) return;
  }
}

void integer(const Arguments& arguments) {
  clear_screen();
  go_to_xy(1, static_cast<std::uint8_t>(arguments.number(2, 1)));
  for (;;) {
    write_text("Zahl: ");
    std::int16_t value = read_integer();
    write_text("= ");
    write_integer(value);
    write_line();
    if (value == 0) return;
  }
}

void fill(const Arguments& arguments) {
  clear_screen();
  for (int row = 1; row <= 25; ++row) {
    go_to_xy(1, static_cast<std::uint8_t>(row));
    write_text("Zeile ");
    write_integer(row);
  }
  go_to_xy(static_cast<std::uint8_t>(arguments.number(2, 12)),
           static_cast<std::uint8_t>(arguments.number(3, 25)));
  for (;;) {
    std::uint8_t key = read_key();
    if (key == 'q') return;
    write_char(key);
  }
}

void count(const Arguments&) {
  clear_screen();
  for (std::int32_t i = 1;; ++i) {
    write_integer(i);
    write_line();
  }
}

void crash(const Arguments&) {
  clear_screen();
  write_text("Absturz");
  if (read_key() == 'a') std::abort();
  // A real fault, which no sanitizer intercepts as a null pointer: a store into a page that
  // admits no access.
  void* page = mmap(nullptr, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  *static_cast<volatile char*>(page) = 1;
}

struct Scenario {
  std::string_view name;
  void (*run)(const Arguments&);
};

constexpr Scenario scenarios[] = {
    {"glyphs", glyphs}, {"keys", keys},   {"echo", echo},   {"integer", integer},
    {"fill", fill},     {"count", count}, {"crash", crash},
};

}  // namespace

int main(int argc, char** argv) {
  const Arguments arguments{argc, argv};
  std::string_view name = argc > 1 ? argv[1] : "";
  for (const Scenario& scenario : scenarios) {
    if (scenario.name == name) run_program([&] { scenario.run(arguments); });
  }
  std::fprintf(stderr, "console_probe: unknown scenario \"%s\"\n", argv[argc > 1 ? 1 : 0]);
  return 2;
}
