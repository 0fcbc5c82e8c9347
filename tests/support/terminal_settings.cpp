/*
 * Checks two termios values part by part and, only when they differ, spells out both of them in
 * the failure message.
 */
#include "support/terminal_settings.hpp"

#include <cstring>
#include <sstream>

namespace numdemo::testing {

bool same_terminal_settings(const termios& a, const termios& b) {
  // A memcmp over the whole struct would also compare padding bytes, which hold no setting, so
  // only the control character array is compared that way.
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
         a.c_lflag == b.c_lflag && std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0 &&
         cfgetispeed(&a) == cfgetispeed(&b) && cfgetospeed(&a) == cfgetospeed(&b);
}

std::string describe_terminal_settings(const termios& settings) {
  std::ostringstream out;
  out << std::hex << "iflag " << settings.c_iflag << ", oflag " << settings.c_oflag << ", cflag "
      << settings.c_cflag << ", lflag " << settings.c_lflag << ", cc";
  // cc_t is a character type; without the cast the stream would write raw control bytes instead of
  // numbers, such as 7f for 127.
  for (cc_t c : settings.c_cc) out << ' ' << static_cast<unsigned>(c);
  out << std::dec << ", speeds " << cfgetispeed(&settings) << "/" << cfgetospeed(&settings);
  return out.str();
}

::testing::AssertionResult settings_equal(const termios& expected, const termios& actual) {
  if (same_terminal_settings(expected, actual)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "terminal settings differ\n  expected: " << describe_terminal_settings(expected)
         << "\n  actual:   " << describe_terminal_settings(actual);
}

}  // namespace numdemo::testing
