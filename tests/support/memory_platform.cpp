// The in-memory platform, and its screen dumps in UTF-8 through the library's code page 437
// glyphs.
#include "memory_platform.hpp"

#include <stdexcept>

#include "numdemo/code_page_437.hpp"
#include "numdemo/console.hpp"
#include "numdemo/program.hpp"

namespace numdemo::testing {

// Until the first show, the display is blank in the attribute under the cursor, with the cursor
// where the facts put it.
MemoryPlatform::MemoryPlatform(DisplayFacts facts)
    : facts_(facts), shown_(facts.columns, facts.rows, Cell{' ', facts.attribute_under_cursor}) {
  shown_.set_cursor(facts.cursor_column, facts.cursor_row);
}

// Queues one key per byte, without decoding: text beyond ASCII has to be in code page 437 already,
// as utf8_to_cp437 gives it.
void MemoryPlatform::type(std::string_view bytes) {
  for (char c : bytes) push_key(KeyEvent{static_cast<std::uint8_t>(c), 0});
}

// A character of 0 marks a special key, and the scan code tells which one.
void MemoryPlatform::press_special(std::uint8_t scan_code) {
  push_key(KeyEvent{0, scan_code});
}

void MemoryPlatform::push_key(KeyEvent key) {
  script_.push_back(ScriptEntry{key, false});
}

// Queues the break among the keys, so it takes effect only when wait_key reaches it, after the
// keys typed before it. press_break_now sets the flag at once instead.
void MemoryPlatform::break_at_this_point() {
  script_.push_back(ScriptEntry{{}, true});
}

void MemoryPlatform::press_break_now() {
  // The flag belongs to the caller of take_over, so there is nothing to set before that call.
  if (break_flag_ == nullptr) throw std::logic_error("break key pressed before take_over");
  break_flag_->store(true);
}

void MemoryPlatform::check_row(int row) const {
  if (row < 1 || row > shown_.rows()) throw std::out_of_range("no such row on the display");
}

// Gives one code page 437 byte per column, trailing blanks included, so the length equals the
// width of the display. Rows and columns count from 1.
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
  // On a blank row find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole row is
  // erased.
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
    // Single-digit row numbers get a leading space so that the left edges line up.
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
  // Only the address is kept, so the flag has to outlive every later wait_key and press_break_now.
  // The display stays as it was until the first show.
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
  // The queries for rows, cells and the cursor answer from the screen last shown; what the program
  // has drawn since then stays invisible to them.
  shown_ = screen;
  ++shows_;
  events_.emplace_back("show");
}

// Answers from the script without ever blocking; nullopt means a break. A flag that is already set
// goes first and leaves the script untouched, so the keys behind it are still there for a later
// call.
std::optional<KeyEvent> MemoryPlatform::wait_key() {
  if (break_flag_ != nullptr && break_flag_->load()) return std::nullopt;
  // No further key can come while the program waits, so running out throws instead of hanging the
  // test.
  if (script_.empty()) throw KeysExhausted{};
  const ScriptEntry entry = script_.front();
  script_.pop_front();
  if (entry.is_break) {
    // Sets the same flag that a real break would, so code that looks at the flag and code that
    // looks at the result agree.
    if (break_flag_ != nullptr) break_flag_->store(true);
    return std::nullopt;
  }
  return entry.key;
}

void MemoryPlatform::discard_keys() {
  // Queued breaks go along with the keys.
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
  // The test process has to live on, so the end of the program becomes an exception, which run_on
  // turns into a return value. The event is recorded before the throw.
  throw ProgramExit{exit_code};
}

// Runs the body as a whole program and returns its exit code. The only return is in the handler,
// so run_program has to leave by an exception; one other than ProgramExit that escapes it passes
// on to the caller.
int run_on(MemoryPlatform& platform, const std::function<void()>& body) {
  // The destructor resets the console on either way out, so that the next run does not meet this
  // platform again.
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
  for (char c : bytes) {
    text += glyph(static_cast<std::uint8_t>(c), GlyphSet::utf8);
  }
  return text;
}

std::string utf8_to_cp437(std::string_view text) {
  std::string bytes;
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<std::uint8_t>(text[i]);
    char32_t c = lead;
    std::size_t length = 1;
    // The lead byte tells the length of the sequence and gives the top bits of the character; each
    // following byte adds six more.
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
    // The bytes C3 A9 give 3, then 3 * 64 + 0x29 = 0xE9, the letter é. The bound on i + k keeps a
    // sequence cut off at the end of the text from reading past it.
    for (std::size_t k = 1; k < length && i + k < text.size(); ++k) {
      c = (c << 6) | (static_cast<std::uint8_t>(text[i + k]) & 0x3F);
    }
    i += length;
    // ASCII stands for itself, the control codes included; the rest is looked up.
    if (c < 0x80) {
      bytes.push_back(static_cast<char>(c));
      continue;
    }
    // The byte whose glyph this is; look-alikes that only stand for a glyph when typed do not
    // count, so that a text shows exactly its own characters.
    char found = '?';
    // Tries the codes upwards and takes the first match; a character without a glyph in the code
    // page stays a question mark.
    for (unsigned code = 0; code < 256; ++code) {
      if (glyph_character(static_cast<std::uint8_t>(code)) == c) {
        found = static_cast<char>(code);
        break;
      }
    }
    bytes.push_back(found);
  }
  return bytes;
}

}  // namespace numdemo::testing
