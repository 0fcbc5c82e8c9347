// The in-memory platform and the code page 437 table of its screen dumps.
#include "memory_platform.hpp"

#include <array>
#include <stdexcept>

#include "numdemo/console.hpp"
#include "numdemo/program.hpp"

namespace numdemo::testing {

namespace {

// The glyph of every code page 437 byte, control codes included, eight to a line.
// clang-format off
constexpr std::array<char32_t, 256> cp437_glyphs = {
    U' ',    U'\u263A', U'\u263B', U'\u2665', U'\u2666', U'\u2663', U'\u2660', U'\u2022',
    U'\u25D8', U'\u25CB', U'\u25D9', U'\u2642', U'\u2640', U'\u266A', U'\u266B', U'\u263C',
    U'\u25BA', U'\u25C4', U'\u2195', U'\u203C', U'\u00B6', U'\u00A7', U'\u25AC', U'\u21A8',
    U'\u2191', U'\u2193', U'\u2192', U'\u2190', U'\u221F', U'\u2194', U'\u25B2', U'\u25BC',
    U' ',    U'!',    U'"',    U'#',    U'$',    U'%',    U'&',    U'\'',
    U'(',    U')',    U'*',    U'+',    U',',    U'-',    U'.',    U'/',
    U'0',    U'1',    U'2',    U'3',    U'4',    U'5',    U'6',    U'7',
    U'8',    U'9',    U':',    U';',    U'<',    U'=',    U'>',    U'?',
    U'@',    U'A',    U'B',    U'C',    U'D',    U'E',    U'F',    U'G',
    U'H',    U'I',    U'J',    U'K',    U'L',    U'M',    U'N',    U'O',
    U'P',    U'Q',    U'R',    U'S',    U'T',    U'U',    U'V',    U'W',
    U'X',    U'Y',    U'Z',    U'[',    U'\\',   U']',    U'^',    U'_',
    U'`',    U'a',    U'b',    U'c',    U'd',    U'e',    U'f',    U'g',
    U'h',    U'i',    U'j',    U'k',    U'l',    U'm',    U'n',    U'o',
    U'p',    U'q',    U'r',    U's',    U't',    U'u',    U'v',    U'w',
    U'x',    U'y',    U'z',    U'{',    U'|',    U'}',    U'~',    U'\u2302',
    U'\u00C7', U'\u00FC', U'\u00E9', U'\u00E2', U'\u00E4', U'\u00E0', U'\u00E5', U'\u00E7',
    U'\u00EA', U'\u00EB', U'\u00E8', U'\u00EF', U'\u00EE', U'\u00EC', U'\u00C4', U'\u00C5',
    U'\u00C9', U'\u00E6', U'\u00C6', U'\u00F4', U'\u00F6', U'\u00F2', U'\u00FB', U'\u00F9',
    U'\u00FF', U'\u00D6', U'\u00DC', U'\u00A2', U'\u00A3', U'\u00A5', U'\u20A7', U'\u0192',
    U'\u00E1', U'\u00ED', U'\u00F3', U'\u00FA', U'\u00F1', U'\u00D1', U'\u00AA', U'\u00BA',
    U'\u00BF', U'\u2310', U'\u00AC', U'\u00BD', U'\u00BC', U'\u00A1', U'\u00AB', U'\u00BB',
    U'\u2591', U'\u2592', U'\u2593', U'\u2502', U'\u2524', U'\u2561', U'\u2562', U'\u2556',
    U'\u2555', U'\u2563', U'\u2551', U'\u2557', U'\u255D', U'\u255C', U'\u255B', U'\u2510',
    U'\u2514', U'\u2534', U'\u252C', U'\u251C', U'\u2500', U'\u253C', U'\u255E', U'\u255F',
    U'\u255A', U'\u2554', U'\u2569', U'\u2566', U'\u2560', U'\u2550', U'\u256C', U'\u2567',
    U'\u2568', U'\u2564', U'\u2565', U'\u2559', U'\u2558', U'\u2552', U'\u2553', U'\u256B',
    U'\u256A', U'\u2518', U'\u250C', U'\u2588', U'\u2584', U'\u258C', U'\u2590', U'\u2580',
    U'\u03B1', U'\u00DF', U'\u0393', U'\u03C0', U'\u03A3', U'\u03C3', U'\u00B5', U'\u03C4',
    U'\u03A6', U'\u0398', U'\u03A9', U'\u03B4', U'\u221E', U'\u03C6', U'\u03B5', U'\u2229',
    U'\u2261', U'\u00B1', U'\u2265', U'\u2264', U'\u2320', U'\u2321', U'\u00F7', U'\u2248',
    U'\u00B0', U'\u2219', U'\u00B7', U'\u221A', U'\u207F', U'\u00B2', U'\u25A0', U'\u00A0',
};
// clang-format on

void append_utf8(std::string& out, char32_t c) {
  const auto u = static_cast<std::uint32_t>(c);
  if (u < 0x80) {
    out.push_back(static_cast<char>(u));
  } else if (u < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (u >> 6)));
    out.push_back(static_cast<char>(0x80 | (u & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xE0 | (u >> 12)));
    out.push_back(static_cast<char>(0x80 | ((u >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (u & 0x3F)));
  }
}

}  // namespace

MemoryPlatform::MemoryPlatform(DisplayFacts facts)
    : facts_(facts), shown_(facts.columns, facts.rows, Cell{' ', facts.attribute_under_cursor}) {
  shown_.set_cursor(facts.cursor_column, facts.cursor_row);
}

void MemoryPlatform::type(std::string_view bytes) {
  for (char c : bytes) push_key(KeyEvent{static_cast<std::uint8_t>(c), 0});
}

void MemoryPlatform::press_special(std::uint8_t scan_code) {
  push_key(KeyEvent{0, scan_code});
}

void MemoryPlatform::push_key(KeyEvent key) {
  script_.push_back(ScriptEntry{key, false});
}

void MemoryPlatform::break_at_this_point() {
  script_.push_back(ScriptEntry{{}, true});
}

void MemoryPlatform::press_break_now() {
  if (break_flag_ == nullptr) throw std::logic_error("break key pressed before take_over");
  break_flag_->store(true);
}

void MemoryPlatform::check_row(int row) const {
  if (row < 1 || row > shown_.rows()) throw std::out_of_range("no such row on the display");
}

std::string MemoryPlatform::row(int row) const {
  check_row(row);
  std::string bytes;
  for (int column = 1; column <= shown_.columns(); ++column) {
    bytes.push_back(static_cast<char>(shown_.cell(column, row).character));
  }
  return bytes;
}

std::string MemoryPlatform::row_trimmed(int row) const {
  std::string bytes = this->row(row);
  bytes.erase(bytes.find_last_not_of(' ') + 1);
  return bytes;
}

Cell MemoryPlatform::cell(int column, int row) const {
  check_row(row);
  if (column < 1 || column > shown_.columns()) throw std::out_of_range("no such column");
  return shown_.cell(column, row);
}

std::pair<int, int> MemoryPlatform::cursor() const {
  return {shown_.cursor_column(), shown_.cursor_row()};
}

std::vector<std::string> MemoryPlatform::screen_dump() const {
  std::vector<std::string> lines;
  for (int r = 1; r <= shown_.rows(); ++r) {
    std::string line = (r < 10 ? " " : "") + std::to_string(r) + " |" + cp437_to_utf8(row(r));
    line += "|";
    lines.push_back(std::move(line));
  }
  lines.push_back("cursor column " + std::to_string(shown_.cursor_column()) + ", row " +
                  std::to_string(shown_.cursor_row()) + "; shows " + std::to_string(shows_) +
                  ", scrolls " + std::to_string(scrolls_) + ", bells " + std::to_string(bells_));
  if (!standard_output_.empty()) lines.push_back("standard output: " + standard_output_);
  return lines;
}

std::string MemoryPlatform::screen_dump_text() const {
  std::string text;
  for (const std::string& line : screen_dump()) text += line + "\n";
  return text;
}

::testing::AssertionResult MemoryPlatform::shows_row(int row, std::string_view text) const {
  if (row < 1 || row > shown_.rows()) {
    return ::testing::AssertionFailure() << "row " << row << " is not on the display\n"
                                         << screen_dump_text();
  }
  const std::string actual = row_trimmed(row);
  if (actual == text) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "row " << row << " shows \"" << cp437_to_utf8(actual)
                                       << "\", expected \"" << cp437_to_utf8(text) << "\"\n"
                                       << screen_dump_text();
}

::testing::AssertionResult MemoryPlatform::shows_cursor(int column, int row) const {
  if (cursor() == std::pair{column, row}) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "cursor expected at column " << column << ", row " << row << "\n"
         << screen_dump_text();
}

void MemoryPlatform::take_over(const Screen&, std::atomic<bool>& break_flag) {
  break_flag_ = &break_flag;
  handed_back_ = false;
  events_.emplace_back("take_over");
}

void MemoryPlatform::scrolled_up() {
  ++scrolls_;
  events_.emplace_back("scroll");
}

void MemoryPlatform::ring_bell() {
  ++bells_;
  events_.emplace_back("bell");
}

void MemoryPlatform::show(const Screen& screen) {
  shown_ = screen;
  ++shows_;
  events_.emplace_back("show");
}

std::optional<KeyEvent> MemoryPlatform::wait_key() {
  if (break_flag_ != nullptr && break_flag_->load()) return std::nullopt;
  if (script_.empty()) throw KeysExhausted{};
  const ScriptEntry entry = script_.front();
  script_.pop_front();
  if (entry.is_break) {
    if (break_flag_ != nullptr) break_flag_->store(true);
    return std::nullopt;
  }
  return entry.key;
}

void MemoryPlatform::discard_keys() {
  script_.clear();
  ++discards_;
  events_.emplace_back("discard_keys");
}

void MemoryPlatform::hand_back() {
  handed_back_ = true;
  events_.emplace_back("hand_back");
}

void MemoryPlatform::write_standard_output(std::string_view text) {
  standard_output_ += text;
  events_.emplace_back("standard_output");
}

void MemoryPlatform::end_process(int exit_code) {
  events_.push_back("end " + std::to_string(exit_code));
  throw ProgramExit{exit_code};
}

int run_on(MemoryPlatform& platform, const std::function<void()>& body) {
  struct DropConsole {
    ~DropConsole() { console_reset(); }
  } drop_console;
  try {
    run_program(platform, body);
  } catch (const ProgramExit& exit) {
    return exit.code;
  }
}

std::string cp437_to_utf8(std::string_view bytes) {
  std::string text;
  for (char c : bytes) append_utf8(text, cp437_glyphs[static_cast<std::uint8_t>(c)]);
  return text;
}

std::string utf8_to_cp437(std::string_view text) {
  std::string bytes;
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<std::uint8_t>(text[i]);
    char32_t c = lead;
    std::size_t length = 1;
    if (lead >= 0xF0) {
      c = lead & 0x07;
      length = 4;
    } else if (lead >= 0xE0) {
      c = lead & 0x0F;
      length = 3;
    } else if (lead >= 0xC0) {
      c = lead & 0x1F;
      length = 2;
    }
    for (std::size_t k = 1; k < length && i + k < text.size(); ++k) {
      c = (c << 6) | (static_cast<std::uint8_t>(text[i + k]) & 0x3F);
    }
    i += length;
    // ASCII stands for itself, the control codes included; the rest is looked up.
    if (c < 0x80) {
      bytes.push_back(static_cast<char>(c));
      continue;
    }
    char found = '?';
    for (std::size_t b = 0; b < 256; ++b) {
      if (cp437_glyphs[b] == c) {
        found = static_cast<char>(b);
        break;
      }
    }
    bytes.push_back(found);
  }
  return bytes;
}

}  // namespace numdemo::testing
