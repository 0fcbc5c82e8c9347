/*
 * Carries bytes between the program's terminal and the emulator, and builds every wait from
 * repeated pumping. A pump reads the program's output, converts it to UTF-8 if a charset table is
 * set, feeds the emulator and sends the emulator's answers back as input. wait_until alternates
 * pumping, testing a predicate and polling until its deadline; the other waits only supply
 * predicates. The screen accessors do not pump, so they show the state of the last pump.
 */
#include "support/terminal_session.hpp"

#include <iconv.h>

#include <iomanip>
#include <sstream>
#include <stdexcept>
#include <utility>

namespace numdemo::testing {

namespace {

using child_process::Clock;
using child_process::poll_timeout;

// The UTF-8 of each byte of a charset of one byte a character. ASCII stays itself, so that the
// control sequences pass; a byte beyond it that is no printable character of the charset (a
// C1 control, a byte it leaves undefined, a lead byte) becomes U+FFFD.
std::vector<std::string> utf8_of_each_byte(const std::string& charset) {
  const iconv_t conversion = iconv_open("UTF-8", charset.c_str());
  if (conversion == reinterpret_cast<iconv_t>(-1)) {
    throw std::runtime_error("iconv does not know the charset " + charset);
  }
  std::vector<std::string> table(256);
  for (int byte = 0; byte < 256; ++byte) {
    std::string& utf8 = table[static_cast<std::size_t>(byte)];
    if (byte < 0x80) {
      utf8 = std::string(1, static_cast<char>(byte));
      continue;
    }
    char in_byte = static_cast<char>(byte);
    char out[8];
    char* in = &in_byte;
    char* next = out;
    std::size_t in_left = 1;
    std::size_t out_left = sizeof out;
    // Resets the conversion, so that a lead byte left over from the previous round cannot combine
    // with this one.
    iconv(conversion, nullptr, nullptr, nullptr, nullptr);
    const bool converted =
        iconv(conversion, &in, &in_left, &next, &out_left) != static_cast<std::size_t>(-1);
    utf8.assign(out, static_cast<std::size_t>(next - out));
    // U+0080 to U+009F, the C1 controls, are C2 80 to C2 9F in UTF-8.
    const bool c1 =
        utf8.size() == 2 && utf8[0] == '\xC2' && static_cast<unsigned char>(utf8[1]) < 0xA0;
    // A conversion can succeed and still write nothing, hence the test for empty. In ISO-8859-1,
    // byte 0x85 gives C2 85 and is replaced, while 0xA0 gives C2 A0 and stays.
    if (!converted || utf8.empty() || c1) utf8 = "\xEF\xBF\xBD";
  }
  iconv_close(conversion);
  return table;
}

// An empty table means UTF-8: pump_output then feeds the bytes unconverted.
std::vector<std::string> charset_table(const std::string& charset) {
  if (charset.empty()) return {};
  return utf8_of_each_byte(charset);
}

}  // namespace

TerminalSession::TerminalSession(const std::string& program, SessionOptions options)
    : emulator_(options.columns, options.rows),
      charset_to_utf8_(charset_table(options.terminal_charset)),
      process_(program, options) {}

void TerminalSession::pump_output() {
  output_.clear();
  process_.read_output(output_);
  // Kept before the conversion, so received() holds the program's own bytes in the terminal's
  // charset.
  received_ += output_;
  if (charset_to_utf8_.empty()) {
    feed(output_);
  } else {
    std::string utf8;
    // Where char is signed, a byte such as 0xE9 would be a negative index without the cast.
    for (char c : output_) utf8 += charset_to_utf8_[static_cast<unsigned char>(c)];
    feed(utf8);
  }
  // Runs even when nothing was read, so answers left over from an earlier pump get another try.
  flush_answers();
}

void TerminalSession::feed(std::string_view bytes) {
  emulator_.feed(bytes);
  answers_ += emulator_.take_answers();
}

void TerminalSession::flush_answers() {
  while (!answers_.empty()) {
    const std::size_t sent = process_.write_input(answers_);
    if (sent == 0) break;  // the terminal's input is full; sent on a later pump
    answers_.erase(0, sent);
  }
}

void TerminalSession::poll_once(std::chrono::milliseconds timeout, bool want_room) {
  // Waiting answers need a wake-up when the input has room. Otherwise the poll could sleep to its
  // deadline while the program waits for that very answer.
  process_.wait_for_activity(timeout, want_room || !answers_.empty());
}

bool TerminalSession::wait_until(const std::function<bool(const TerminalSession&)>& predicate,
                                 std::chrono::milliseconds deadline) {
  auto end = Clock::now() + deadline;
  for (;;) {
    // Reports come before the pump: once the end is known, the pump that follows finds what the
    // program wrote before it. The predicate is tried before the time is checked, so even a zero
    // deadline tests it once.
    process_.read_reports();
    pump_output();
    if (predicate(*this)) return true;
    int left = poll_timeout(end);
    if (left == 0) return false;
    poll_once(std::chrono::milliseconds(left));
  }
}

// row() drops trailing blanks, so a text that ends in a blank never matches.
bool TerminalSession::wait_for_row(int number, std::string_view text,
                                   std::chrono::milliseconds deadline) {
  return wait_until([&](const TerminalSession& s) { return s.row(number) == text; }, deadline);
}

// Searches each row by itself: a text that wraps onto the next row is not found, and an empty one
// matches at once.
bool TerminalSession::wait_for_text(std::string_view text, std::chrono::milliseconds deadline) {
  return wait_until(
      [&](const TerminalSession& s) {
        for (int number = 1; number <= s.rows(); ++number) {
          if (s.row(number).find(text) != std::string::npos) return true;
        }
        return false;
      },
      deadline);
}

bool TerminalSession::wait_for_cursor(int column, int row, std::chrono::milliseconds deadline) {
  return wait_until([&](const TerminalSession& s) { return s.cursor() == std::pair(column, row); },
                    deadline);
}

// The result of wait_until is not needed, since an empty exit code already tells that the deadline
// passed.
std::optional<int> TerminalSession::wait_for_exit(std::chrono::milliseconds deadline) {
  wait_until([](const TerminalSession& s) { return s.process_.exit_code().has_value(); }, deadline);
  // A read flushes what the program wrote before its end into the terminal's buffer.
  if (process_.exit_code()) pump_output();
  return process_.exit_code();
}

bool TerminalSession::wait_for_stop(std::chrono::milliseconds deadline) {
  return wait_until([](const TerminalSession& s) { return s.stopped(); }, deadline);
}

void TerminalSession::type(std::string_view bytes) {
  auto end = Clock::now() + std::chrono::seconds(10);
  while (!bytes.empty()) {
    const std::size_t sent = process_.write_input(bytes);
    if (sent > 0) {
      bytes.remove_prefix(sent);
      continue;
    }
    // The ten seconds cover the whole call, not each key, and are checked only when the terminal
    // accepts nothing.
    if (Clock::now() >= end)
      throw std::runtime_error("terminal_session: the program reads no keys");
    poll_once(std::chrono::milliseconds(poll_timeout(end)), true);
    // A program blocked on writing its output reads no keys, so its output is taken in before the
    // next try.
    pump_output();
  }
}

// Neither call pumps, so output written before the resize but not yet read is painted at the new
// size.
void TerminalSession::resize(int columns, int rows) {
  emulator_.resize(columns, rows);
  process_.resize(columns, rows);
}

void TerminalSession::feed_emulator(std::string_view bytes) {
  // Paints the program's earlier output first, so the foreign bytes land after it. Answers they
  // cause stay in answers_ until the next pump.
  pump_output();
  feed(bytes);
}

std::string TerminalSession::cell(int column, int row) const {
  return emulator_.cell_text(column, row);
}

std::string TerminalSession::row(int number) const {
  std::string text;
  for (int column = 1; column <= columns(); ++column) text += cell(column, number);
  // On a blank row find_last_not_of returns npos, and npos + 1 wraps to 0, so the whole text is
  // erased.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

std::pair<int, int> TerminalSession::cursor() const {
  return emulator_.cursor();
}

std::string TerminalSession::screen_dump() const {
  std::ostringstream out;
  auto [column, row_number] = cursor();
  out << "screen " << columns() << " x " << rows() << ", cursor at column " << column << ", row "
      << row_number << (cursor_visible() ? "" : " (hidden)") << ", bells " << bells()
      << ", program ";
  if (const std::optional<int> ended = process_.exit_code()) {
    out << "ended with " << *ended;
  } else {
    out << (stopped() ? "stopped" : "running");
  }
  out << "\n";
  std::string frame(static_cast<std::size_t>(columns()), '-');
  out << "   +" << frame << "+\n";
  for (int number = 1; number <= rows(); ++number) {
    // Built from cells rather than row(), which would cut the trailing blanks and pull in the
    // right border.
    std::string text;
    for (int c = 1; c <= columns(); ++c) text += cell(c, number);
    out << std::setw(2) << number << " |" << text << "|\n";
  }
  out << "   +" << frame << "+\n";
  // std::quoted escapes quotes and backslashes only, so line breaks in the piped output still
  // break the dump's lines.
  auto quoted = [](const std::string& text) {
    std::ostringstream q;
    q << std::quoted(text);
    return q.str();
  };
  if (std::string output = standard_output(); !output.empty()) {
    out << "standard output: " << quoted(output) << "\n";
  }
  if (std::string errors = standard_error(); !errors.empty()) {
    out << "standard error: " << quoted(errors) << "\n";
  }
  return out.str();
}

}  // namespace numdemo::testing
