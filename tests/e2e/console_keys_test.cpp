// Keys from a real terminal: the break key, Ctrl-C, the Escape key with no key after it, the
// sequences of special keys, and the bytes of Backspace, Enter and umlauts.
#include <string>
#include <vector>

#include "support/console_probe.hpp"
#include "support/terminal_session.hpp"

namespace numdemo::testing {
namespace {

constexpr std::string_view break_key = "\x1c";  // Ctrl-\ .

// The probe's keys scenario writes every read_key result as a number on a row of its own,
// from row 2 on, and ends after q.
class ConsoleKeys : public ::testing::Test {
 protected:
  // The probe reads keys once the cursor stands below its title: a break key typed before that
  // would stop the title's line end, not the key read.
  void SetUp() override {
    ASSERT_TRUE(session.shows_row(1, "Tasten:"));
    ASSERT_TRUE(session.shows_cursor(1, 2));
  }
  TerminalSession session{"console_probe", probe({"keys"})};
};

TEST_F(ConsoleKeys, CtrlCIsTheCharacterThree) {
  session.type("\x03");
  EXPECT_TRUE(session.shows_row(2, "3"));
  session.type("q");
  EXPECT_TRUE(session.shows_row(3, "113"));
  EXPECT_TRUE(session.exits_with(0));
}

TEST_F(ConsoleKeys, BreakKeyAtReadKeyWritesCaretCAndEndsWith255) {
  session.type(break_key);
  EXPECT_TRUE(session.exits_with(255));
  EXPECT_EQ(session.row(2), "^C") << session.screen_dump();
  EXPECT_EQ(session.cursor(), std::pair(1, 3)) << session.screen_dump();
  EXPECT_EQ(session.standard_output(), "");
}

TEST_F(ConsoleKeys, LoneEscapeArrivesWithoutAnotherKey) {
  session.type("\x1b");
  EXPECT_TRUE(session.shows_row(2, "27"));
  // The next key is a key of its own, not the rest of an escape sequence.
  session.type("[");
  EXPECT_TRUE(session.shows_row(3, "91"));
}

struct SpecialKey {
  const char* name;
  std::string_view bytes;
  const char* scan_code;
};

// clang-format off
constexpr SpecialKey special_keys[] = {
    {"F1 (xterm)", "\x1bOP", "59"},
    {"F1 (rxvt, VT220)", "\x1b[11~", "59"},
    {"F1 (Linux console)", "\x1b[[A", "59"},
    {"F10 (xterm)", "\x1b[21~", "68"},
    {"cursor up", "\x1b[A", "72"},
};
// clang-format on

TEST_F(ConsoleKeys, SpecialKeysArriveAsZeroThenTheirScanCode) {
  int row = 2;
  for (const SpecialKey& key : special_keys) {
    session.type(key.bytes);
    EXPECT_TRUE(session.shows_row(row, "0")) << key.name;
    EXPECT_TRUE(session.shows_row(row + 1, key.scan_code)) << key.name;
    row += 2;
  }
  session.type("q");
  EXPECT_TRUE(session.exits_with(0));
}

// The echo scenario writes "> ", reads a line and writes it back in brackets.
class ConsoleLineKeys : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(session.shows_row(1, ">")); }
  TerminalSession session{"console_probe", probe({"echo"})};
};

TEST_F(ConsoleLineKeys, BackspaceByteEnterAndUmlautsFromTheTerminal) {
  session.type("Grx\177\303\266\303\237e\r");  // DEL erases; ö and ß typed in UTF-8
  EXPECT_TRUE(session.shows_row(2, "[Größe]"));
  EXPECT_TRUE(session.shows_row(1, "> Größe"));
  session.type("\r");
  EXPECT_TRUE(session.shows_row(4, "[]"));
  EXPECT_TRUE(session.exits_with(0));
}

TEST_F(ConsoleLineKeys, BreakKeyWhileALineIsTypedEndsAfterTheTypedText) {
  session.type("abc");
  ASSERT_TRUE(session.shows_row(1, "> abc"));
  session.type(break_key);
  EXPECT_TRUE(session.exits_with(255));
  EXPECT_EQ(session.row(1), "> abc^C") << session.screen_dump();
  EXPECT_EQ(session.cursor(), std::pair(1, 2)) << session.screen_dump();
  EXPECT_EQ(session.standard_output(), "");
}

TEST(ConsoleBreak, BreakKeyStopsAProgramThatOnlyWrites) {
  TerminalSession session("console_probe", probe({"count"}));
  // The numbers scroll past too fast to wait for a particular one.
  ASSERT_TRUE(session.wait_until([](const TerminalSession& s) { return !s.row(1).empty(); }));
  session.type(break_key);
  ASSERT_TRUE(session.exits_with(255));
  auto [column, row] = session.cursor();
  EXPECT_EQ(column, 1) << session.screen_dump();
  ASSERT_GT(row, 1) << session.screen_dump();
  std::string last = session.row(row - 1);
  EXPECT_TRUE(last.ends_with("^C")) << session.screen_dump();
  EXPECT_EQ(session.row(row), "") << session.screen_dump();
  EXPECT_EQ(session.standard_output(), "");
}

}  // namespace
}  // namespace numdemo::testing
