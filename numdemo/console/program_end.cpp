// The ends of a program: end_program and stop_with_error with its message.
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <string_view>

#include "console_instance.hpp"
#include "numdemo/console.hpp"
#include "numdemo/write_all.hpp"

namespace numdemo {

namespace {

// "Runtime error NNN at HHHH:HHHH.\r\n": the number in three decimal digits, the place as its
// high and low 16 bits in upper-case hexadecimal.
class RunTimeErrorMessage {
 public:
  RunTimeErrorMessage(std::uint8_t error_number, std::uint32_t place) {
    append("Runtime error ");
    append_digit(error_number / 100);
    append_digit(error_number / 10 % 10);
    append_digit(error_number % 10);
    append(" at ");
    append_hex(place >> 16);
    append(":");
    append_hex(place & 0xFFFF);
    append(".\r\n");
  }
  std::string_view text() const { return {bytes_.data(), length_}; }

 private:
  void append(std::string_view text) {
    for (char c : text) bytes_[length_++] = c;
  }
  void append_digit(unsigned digit) { bytes_[length_++] = "0123456789ABCDEF"[digit]; }
  void append_hex(std::uint32_t group) {
    for (int shift = 12; shift >= 0; shift -= 4) append_digit((group >> shift) & 0xF);
  }

  std::array<char, 40> bytes_{};
  std::size_t length_ = 0;
};

}  // namespace

void Console::end_program(std::uint8_t exit_code) {
  platform_.show(screen_);
  platform_.hand_back();
  platform_.end_process(exit_code);
  std::abort();  // a platform whose end_process returned
}

void Console::stop_with_error(std::uint8_t error_number, std::uint32_t place) {
  const RunTimeErrorMessage message(error_number, place);
  platform_.show(screen_);
  platform_.hand_back();
  platform_.write_standard_output(message.text());
  platform_.end_process(error_number);
  std::abort();
}

void stop_with_error(std::uint8_t error_number, std::uint32_t place) {
  if (Console* started = started_console()) started->stop_with_error(error_number, place);
  // Before console_start there is nothing to hand back: the message goes straight to file
  // descriptor 1 and the process ends without running any destructors.
  write_all(STDOUT_FILENO, RunTimeErrorMessage(error_number, place).text());
  ::_exit(error_number);
}

}  // namespace numdemo
