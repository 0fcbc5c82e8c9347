// The key-code dump on a pseudo-terminal: bytes and decoded keys, one line per key, until the
// break key, and the terminal's settings as they were.
#include <gtest/gtest.h>

#include "support/terminal_session.hpp"

namespace numdemo::testing {
namespace {

TEST(KeycodesTool, ShowsBytesAndKeysUntilTheBreakKey) {
  TerminalSession session("keycodes");
  ASSERT_TRUE(session.shows_text("Ctrl-\\ ends"));

  session.type("\033OP");
  EXPECT_TRUE(session.shows_row(3, "1b 4f 50                ->  character 0, scan code 59"));
  session.type("\303\244");
  EXPECT_TRUE(session.shows_row(4, "c3 a4                   ->  character 132, scan code 0"));
  session.type("\033[99~");
  EXPECT_TRUE(session.shows_row(5, "1b 5b 39 39 7e          ->  (no key)"));
  session.type("\033");
  EXPECT_TRUE(session.shows_text("(no more bytes within 50 ms)  ->  character 27, scan code 1"));

  session.type("\x1c");
  EXPECT_TRUE(session.exits_with(0));
  EXPECT_TRUE(session.shows_text("Ctrl-\\: the break key. End."));
  EXPECT_TRUE(settings_equal(session.initial_settings(), session.terminal_settings()));
}

}  // namespace
}  // namespace numdemo::testing
