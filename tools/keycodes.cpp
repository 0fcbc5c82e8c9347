// keycodes: shows, one line per key, the bytes a terminal sends and the key events the
// terminal platform decodes from them, until the break key Ctrl-\ ends it. For finding out
// what an unknown terminal sends.
//
//   1b 4f 50              ->  character 0, scan code 59
//   c3 a4                 ->  character 132, scan code 0
//   1b                    ...  (50 ms later)  ->  character 27, scan code 1
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "numdemo/terminal/charset.hpp"
#include "numdemo/terminal/key_decoder.hpp"
#include "numdemo/terminal/raw_mode.hpp"
#include "numdemo/terminal/signals.hpp"
#include "numdemo/terminal/terminal_platform.hpp"
#include "numdemo/write_all.hpp"

namespace {

using namespace numdemo::terminal;
using numdemo::write_all;

// One line of the dump, built without the allocation of a stream per key.
class Line {
 public:
  void add(std::string_view text) { text_ += text; }
  void add_hex(unsigned char byte) {
    char digits[4];
    std::snprintf(digits, sizeof digits, "%02x ", byte);
    text_ += digits;
  }
  void add_number(unsigned value) { text_ += std::to_string(value); }
  // Blanks up to the column, at least two.
  void pad_to(std::size_t column) {
    text_.append(text_.size() + 2 < column ? column - text_.size() : 2, ' ');
  }
  void write_to(int fd) {
    text_ += "\r\n";  // raw mode: no output processing
    write_all(fd, text_);
    text_.clear();
  }

 private:
  std::string text_;
};

void add_events(Line& line, KeyDecoder& decoder) {
  line.pad_to(24);
  line.add("->");
  if (!decoder.has_event()) line.add("  (no key)");
  bool first = true;
  while (auto key = decoder.pop()) {
    line.add(first ? "  character " : ";  character ");
    line.add_number(key->character);
    line.add(", scan code ");
    line.add_number(key->scan_code);
    first = false;
  }
}

}  // namespace

int main() {
  const int fd = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    std::fprintf(stderr, "keycodes: no terminal: /dev/tty: %s\n", std::strerror(errno));
    return 1;
  }
  // The same decoder as the programs', in the locale's charset.
  const TerminalCharset charset = charset_of_locale();
  KeyDecoder decoder = charset.utf8 ? KeyDecoder(InputEncoding::utf8) : KeyDecoder(charset.typed);
  std::atomic<bool> break_flag{false};
  remember_terminal(fd);
  take_signals(break_flag);
  enter_raw_mode();

  Line line;
  line.add("keycodes: press keys to see their bytes and key events; Ctrl-\\ ends.");
  line.write_to(fd);
  line.add(charset.utf8 ? "Input read as UTF-8."
                        : "Input read in the locale's charset, " + locale_codeset() + ".");
  line.write_to(fd);

  using Clock = std::chrono::steady_clock;
  Clock::time_point partial_since{};
  while (!break_flag.load()) {
    if (take_continued()) enter_raw_mode();
    int timeout_ms = -1;
    if (decoder.holds_partial()) {
      const auto left = KeyDecoder::escape_timeout_length - (Clock::now() - partial_since);
      if (left <= Clock::duration::zero()) {
        decoder.escape_timeout();
        line.add("   ... (no more bytes within 50 ms)");
        add_events(line, decoder);
        line.write_to(fd);
        continue;
      }
      timeout_ms = static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(left).count());
    }
    pollfd watched[2] = {{fd, POLLIN, 0}, {signal_wake_fd(), POLLIN, 0}};
    if (poll(watched, 2, timeout_ms) < 0) continue;
    if (watched[1].revents != 0) drain_signal_wakes();
    if ((watched[0].revents & (POLLIN | POLLHUP | POLLERR)) == 0) continue;

    std::array<char, 64> bytes{};
    const ssize_t got = read(fd, bytes.data(), bytes.size());
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;  // the terminal has gone
    const std::string_view received(bytes.data(), static_cast<std::size_t>(got));
    for (char byte : received) line.add_hex(static_cast<unsigned char>(byte));
    decoder.push(received);
    if (decoder.holds_partial()) {
      partial_since = Clock::now();
      if (!decoder.has_event()) {
        line.add("  ...");
        line.write_to(fd);
        continue;
      }
    }
    add_events(line, decoder);
    line.write_to(fd);
  }

  if (!hung_up()) {
    line.add("Ctrl-\\: the break key. End.");
    line.write_to(fd);
  }
  restore_terminal();
  hand_back_signals();
  forget_terminal();
  return 0;
}
