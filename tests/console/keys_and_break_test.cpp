// read_key with special keys, upcase_key, and the break check at every point where it runs.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "console_fixture.hpp"
#include "numdemo/console.hpp"

namespace console_test {
namespace {

using namespace numdemo;

TEST_F(ConsoleTest, ReadKeyDeliversASpecialKeyAsZeroThenItsScanCode) {
  go_to_xy(7, 7);
  platform.press_special(59);  // F1
  platform.type("a\x03");
  EXPECT_EQ(read_key(), 0);
  EXPECT_EQ(read_key(), 59);
  EXPECT_EQ(read_key(), 'a');
  // Ctrl-C is an ordinary key, not the break key.
  EXPECT_EQ(read_key(), 3);
  // No echo.
  EXPECT_TRUE(platform.shows_row(7, ""));
  EXPECT_TRUE(platform.shows_cursor(7, 7));
}

TEST_F(ConsoleTest, ASpecialKeyReadByTheEditorLeavesNoScanCodeForTheNextReadKey) {
  platform.press_special(59);
  platform.type("\rz");
  EXPECT_EQ(read_line().view(), "");
  EXPECT_EQ(read_key(), 'z');
}

TEST(MemoryPlatformScript, AReadPastTheLastScriptedKeyEndsTheRun) {
  nt::MemoryPlatform platform;
  platform.type("a");
  EXPECT_THROW(nt::run_on(platform,
                          [] {
                            read_key();
                            read_key();
                          }),
               nt::KeysExhausted);
}

TEST(UpcaseKey, ChangesOnlyTheLowerCaseLetters) {
  const std::pair<std::uint8_t, std::uint8_t> cases[] = {
      {'a', 'A'}, {'z', 'Z'}, {'i', 'I'}, {'s', 'S'}, {'{', '{'},   {'`', '`'},   {'Z', 'Z'},
      {'@', '@'}, {'5', '5'}, {0, 0},     {27, 27},   {0x84, 0x84}, {0x81, 0x81}, {255, 255}};
  for (const auto& [key, upper] : cases) EXPECT_EQ(upcase_key(key), upper) << int{key};
}

// What a break stop leaves: ^C and a line end at the cursor, exit 255, no message, and the
// keys that were waiting gone.
void expect_break_stop(const nt::MemoryPlatform& platform, int exit_code, int row,
                       const std::string& text) {
  EXPECT_EQ(exit_code, 255);
  EXPECT_TRUE(platform.shows_row(row, text));
  EXPECT_EQ(platform.standard_output(), "");
  EXPECT_EQ(platform.discards(), 1);
  EXPECT_EQ(platform.keys_waiting(), 0u);
  EXPECT_TRUE(platform.handed_back());
}

TEST(BreakCheck, WhileReadKeyWaits) {
  nt::MemoryPlatform platform;
  platform.break_at_this_point();
  platform.type("typed ahead");
  bool returned = false;
  const int exit_code = nt::run_on(platform, [&] {
    clear_screen();
    write_text("abc");
    read_key();
    returned = true;
  });
  EXPECT_FALSE(returned);
  expect_break_stop(platform, exit_code, 1, "abc^C");
  EXPECT_TRUE(platform.shows_cursor(1, 2));
}

TEST(BreakCheck, WhileALineIsTyped) {
  nt::MemoryPlatform platform;
  platform.type("12");
  platform.break_at_this_point();
  platform.type("3\r");
  const int exit_code = nt::run_on(platform, [] {
    clear_screen();
    go_to_xy(1, 25);
    read_line();
  });
  // The line end after ^C scrolls on the bottom row.
  expect_break_stop(platform, exit_code, 24, "12^C");
  EXPECT_TRUE(platform.shows_cursor(1, 25));
}

TEST(BreakCheck, WhileANumberIsTyped) {
  nt::MemoryPlatform platform;
  platform.type("\r4");
  platform.break_at_this_point();
  const int exit_code = nt::run_on(platform, [] {
    clear_screen();
    read_integer();
  });
  expect_break_stop(platform, exit_code, 2, "4^C");
}

TEST(BreakCheck, AfterTheSecondHalfOfASpecialKey) {
  nt::MemoryPlatform platform;
  platform.press_special(59);
  int keys_read = 0;
  const int exit_code = nt::run_on(platform, [&] {
    clear_screen();
    read_key();
    ++keys_read;
    platform.press_break_now();
    read_key();  // the pending scan code, no wait
    ++keys_read;
  });
  EXPECT_EQ(keys_read, 1);
  expect_break_stop(platform, exit_code, 1, "^C");
}

// The break key goes down while a key is being read: the key has arrived, but the check after
// the read ends the program before the key is returned.
class BreakDuringRead : public nt::MemoryPlatform {
 public:
  std::optional<KeyEvent> wait_key() override {
    std::optional<KeyEvent> key = MemoryPlatform::wait_key();
    press_break_now();
    return key;
  }
};

TEST(BreakCheck, AfterTheKeyHasBeenRead) {
  BreakDuringRead platform;
  platform.type("a");
  bool returned = false;
  const int exit_code = nt::run_on(platform, [&] {
    clear_screen();
    read_key();
    returned = true;
  });
  EXPECT_FALSE(returned);
  EXPECT_EQ(exit_code, 255);
  EXPECT_TRUE(platform.shows_row(1, "^C"));
}

// A write with the break key already down, and the row where its text and the ^C end up.
struct WriteAtBreak {
  const char* name;
  std::function<void()> write;
  int row;
  std::string text;
};

TEST(BreakCheck, AfterEveryWriteOperation) {
  const WriteAtBreak writes[] = {
      {"write_text", [] { write_text("out", 5); }, 3, "  out^C"},
      {"write_char", [] { write_char('o'); }, 3, "o^C"},
      {"write_integer", [] { write_integer(-7, 5); }, 3, "   -7^C"},
      {"write_real", [] { write_real(real(2), 1, 1); }, 3, "2.0^C"},
      {"write_line", [] { write_line(); }, 4, "^C"},
  };
  for (const WriteAtBreak& c : writes) {
    nt::MemoryPlatform platform;
    platform.type("xy");
    bool went_on = false;
    const int exit_code = nt::run_on(platform, [&] {
      clear_screen();
      go_to_xy(1, 3);
      platform.press_break_now();  // during a computation
      c.write();
      went_on = true;
    });
    EXPECT_FALSE(went_on) << c.name;
    SCOPED_TRACE(c.name);
    expect_break_stop(platform, exit_code, c.row, c.text);
    EXPECT_TRUE(platform.shows_cursor(1, c.row + 1));
  }
}

TEST(BreakCheck, TheFlagIsClearedWhenTheConsoleActsOnIt) {
  nt::MemoryPlatform platform;
  console_start(platform);
  platform.press_break_now();
  EXPECT_EQ(exit_code_of([] { write_char('x'); }), 255);
  EXPECT_FALSE(console().break_requested().load());
  console_reset();
}

TEST(BreakCheck, NoWriteEndsTheProgramWithoutTheBreakKey) {
  nt::MemoryPlatform platform;
  platform.type("a\rb");
  bool finished = false;
  const int exit_code = nt::run_on(platform, [&] {
    clear_screen();
    write_text("t");
    write_char('c');
    write_integer(1);
    write_line();
    read_line();
    read_key();
    finished = true;
  });
  EXPECT_TRUE(finished);
  EXPECT_EQ(exit_code, 0);
  EXPECT_EQ(platform.discards(), 0);
}

}  // namespace
}  // namespace console_test
