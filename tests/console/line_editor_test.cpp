// The line editor's keys, the recall of the previous line, and read_line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console_fixture.hpp"
#include "numdemo/console.hpp"

namespace console_test {
namespace {

using namespace numdemo;

// Lines typed one after another and the text read_line returns for each.
struct EditCase {
  const char* name;
  std::vector<std::string> typed;  // one entry per line, each ending with Enter
  // Holds one expected text for each entry of typed, in the same order. The test calls read_line
  // once per entry here, so a missing one would leave keys unread.
  std::vector<std::string> lines;
  // GoogleTest finds this by argument-dependent lookup and prints the case name instead of the raw
  // bytes of the struct.
  friend void PrintTo(const EditCase& c, std::ostream* os) { *os << c.name; }
};

// Every case gets a fresh platform and its own console_start and console_reset, so what can be
// recalled comes only from lines typed within that case.
class LineEditorTest : public StartedConsole<>, public ::testing::WithParamInterface<EditCase> {};

TEST_P(LineEditorTest, ReturnsTheEditedLine) {
  const EditCase& c = GetParam();
  // All lines are queued before the first read; each read_line then takes keys up to its own
  // Enter.
  for (const std::string& keys : c.typed) platform.type(keys);
  for (const std::string& expected : c.lines) EXPECT_EQ(read_line().view(), expected);
  // Leftover keys would mean that the editor ended a line too early, even if the texts happened to
  // match.
  EXPECT_EQ(platform.keys_waiting(), 0u);
}

// Recall copies from the previous line at the current position. After "100", typing 2 covers
// position 0 and Ctrl-F adds "00", giving "200". Typed characters overwrite the remembered line:
// after "abc", x replaces the a, Escape goes back to position 0, and Ctrl-F brings "xbc". With 126
// characters typed, y and z are dropped, the backspace frees the last place and the second y takes
// it. Some literals are split because a hexadecimal escape takes in every hex digit that follows:
// "\x13c" would be a single character.
INSTANTIATE_TEST_SUITE_P(
    Console, LineEditorTest,
    ::testing::Values(
        EditCase{"PlainLine", {"abc\r"}, {"abc"}}, EditCase{"EmptyLine", {"\r"}, {""}},
        EditCase{"BlanksAreKept", {"   \r"}, {"   "}},
        EditCase{"CodePageCharactersAreKept", {"\x84\x81\xFB\xFF\r"}, {"\x84\x81\xFB\xFF"}},
        EditCase{"BackspaceRemovesTheLastCharacter", {"abx\bc\r"}, {"abc"}},
        EditCase{"CtrlSIsBackspace",
                 {"abx\x13"
                  "c\r"},
                 {"abc"}},
        EditCase{"BackspaceOnAnEmptyLineDoesNothing", {"\b\bab\r"}, {"ab"}},
        EditCase{"EscapeErasesTheWholeLine", {"12\x1b\r"}, {""}},
        EditCase{"TheLineGoesOnAfterEscape",
                 {"12\x1b"
                  "34\r"},
                 {"34"}},
        EditCase{"CtrlAIsEscape",
                 {"12\x01"
                  "34\r"},
                 {"34"}},
        EditCase{"ControlKeysAreIgnored",
                 {"a\t\x03\x1a\x02\x07\x0a\x1f"
                  "b\r"},
                 {"ab"}},
        EditCase{"RecallDoesNothingOnTheFirstLine", {"\x04\x06\r"}, {""}},
        EditCase{"CtrlFRecallsThePreviousLine", {"100\r", "\x06\r"}, {"100", "100"}},
        EditCase{"CtrlFCompletesFromTheTypedPosition", {"100\r", "2\x06\r"}, {"100", "200"}},
        EditCase{"CtrlDRecallsOneCharacter", {"100\r", "\x04\x04\r"}, {"100", "10"}},
        EditCase{"CtrlDStopsAtThePreviousLineEnd", {"12\r", "\x04\x04\x04\x04\r"}, {"12", "12"}},
        EditCase{"RecallStopsAtTheEndOfTheLastLineNotAnEarlierOne",
                 {"12345\r", "1\r", "\x06\r"},
                 {"12345", "1", "1"}},
        EditCase{
            "ALongerLineIsRecalledWhole", {"1\r", "12345\r", "\x06\r"}, {"1", "12345", "12345"}},
        EditCase{
            "AfterAnEmptyLineThereIsNothingToRecall", {"100\r", "\r", "\x06\r"}, {"100", "", ""}},
        EditCase{"WhatBackspaceErasedPastThePreviousEndCanBeRecalled",
                 {"1\r", "abcde\b\b\x06\r"},
                 {"1", "abcde"}},
        EditCase{
            "RecallAfterEscapeBringsBackTheLineSoFar", {"abc\r", "x\x1b\x06\r"}, {"abc", "xbc"}},
        EditCase{"TheLongestLineHas126Characters",
                 {std::string(130, 'x') + "\r"},
                 {std::string(126, 'x')}},
        EditCase{"AFullLineStillTakesBackspace",
                 {std::string(126, 'x') + "yz\by\r"},
                 {std::string(125, 'x') + "y"}},
        EditCase{"AFullLineIsRecalledWhole",
                 {std::string(126, 'q') + "\r", "\x06\r"},
                 {std::string(126, 'q'), std::string(126, 'q')}}));

TEST_F(ConsoleTest, ASpecialKeyIsIgnoredAndItsScanCodeDropped) {
  platform.type("a");
  platform.press_special(59);  // F1; its scan code would read as ';'
  platform.press_special(72);  // up arrow
  platform.type("b\r");
  // Read as text, 72 is 'H', so scan codes taken for keys would give "a;Hb".
  EXPECT_EQ(read_line().view(), "ab");
  EXPECT_TRUE(platform.shows_row(1, "ab"));
}

TEST_F(ConsoleTest, EnterEchoesALineEnd) {
  go_to_xy(10, 3);
  platform.type("xyz\r");
  read_line();
  // The column comes first in go_to_xy, so the input starts in column 10 of row 3, after nine
  // blanks.
  EXPECT_TRUE(platform.shows_row(3, "         xyz"));
  EXPECT_TRUE(platform.shows_cursor(1, 4));
}

TEST_F(ConsoleTest, EnterOnTheBottomRowScrolls) {
  go_to_xy(1, 25);
  platform.type("42\r");
  read_line();
  EXPECT_TRUE(platform.shows_row(24, "42"));
  EXPECT_TRUE(platform.shows_cursor(1, 25));
  // A count of one shows that Enter echoes a single line end.
  EXPECT_EQ(platform.scrolls(), 1);
}

TEST_F(ConsoleTest, EscapeAndBackspaceEraseFromTheScreen) {
  go_to_xy(5, 2);
  platform.type(
      "1234\b\x1b"
      "9\r");
  EXPECT_EQ(read_line().view(), "9");
  // The backspace takes the 4 and Escape takes 123. Erasing stops in column 5, where the input
  // began, so the 9 lands there and no old digit remains behind it.
  EXPECT_TRUE(platform.shows_row(2, "    9"));
}

TEST_F(ConsoleTest, RecallEchoesTheRecalledCharacters) {
  // On the second line the two Ctrl-D bring back "he" one character at a time, and Ctrl-F brings
  // the remaining "llo".
  platform.type("hello\r\x04\x04\x06\r");
  read_line();
  EXPECT_EQ(read_line().view(), "hello");
  EXPECT_TRUE(platform.shows_row(2, "hello"));
}

TEST_F(ConsoleTest, KeysPastTheLongestLineAreNotEchoed) {
  platform.type(std::string(127, 'k') + "\r");
  read_line();
  // 126 characters fill row 1 and 46 columns of row 2; Enter moves on to row 3.
  EXPECT_TRUE(platform.shows_row(2, std::string(46, 'k')));
  EXPECT_TRUE(platform.shows_cursor(1, 3));
  // The 127th key is dropped silently.
  EXPECT_EQ(platform.bells(), 0);
}

TEST_F(ConsoleTest, BackspaceOnAWrappedLineErasesOnlyWithinItsRow) {
  // Eighty characters fill row 1, so the b stands alone in column 1 of row 2, and the first
  // backspace removes it from both the line and the display.
  const std::string typed = std::string(80, 'a') + "b";
  platform.type(typed + "\b\b\r");
  // The second backspace, in column 1, blanks column 1 again; row 1 keeps the 'a' that has
  // left the line.
  EXPECT_EQ(read_line().view(), std::string(79, 'a'));
  EXPECT_TRUE(platform.shows_row(1, std::string(80, 'a')));
  EXPECT_TRUE(platform.shows_row(2, ""));
  // The cursor did not return to row 1, so Enter leads from row 2 to row 3.
  EXPECT_TRUE(platform.shows_cursor(1, 3));
}

TEST_F(ConsoleTest, ReadLineNeverReturnsAControlCode) {
  std::string every_key;
  for (int code = 1; code < 256; ++code) {
    // Enter would end the line; the recall keys bring back only printable bytes anyway.
    if (code != 13) every_key.push_back(static_cast<char>(code));
  }
  // The first line gives the recall keys something to bring back. The codes from 32 to 255 are 224
  // characters, more than the 126 that fit, so the line also fills up.
  platform.type("x\r" + every_key + "\r");
  read_line();
  const Text line = read_line();
  // Where char is signed, codes from 128 up are negative and would fail the comparison without the
  // cast.
  for (char c : line.view()) EXPECT_GE(static_cast<unsigned char>(c), 32) << line.view();
  EXPECT_LE(line.size(), 126u);
  EXPECT_FALSE(line.empty());
}

// Records what the display shows each time the editor waits for a key.
class EchoWitness : public nt::MemoryPlatform {
 public:
  std::optional<KeyEvent> wait_key() override {
    // Taken before the key is fetched, so it shows only the effect of the keys before it. Only row
    // 1 is recorded, so the typed line has to stay there.
    shown_while_waiting.push_back(row_trimmed(1));
    return MemoryPlatform::wait_key();
  }
  std::vector<std::string> shown_while_waiting;
};

using EchoTest = StartedConsole<EchoWitness>;

TEST_F(EchoTest, EveryKeyIsOnTheDisplayBeforeTheNextIsRead) {
  platform.type("ab\bc\x1b\r");
  read_line();
  // Six keys give six snapshots, the first before anything is typed. Enter adds none, because the
  // editor does not wait again after it.
  EXPECT_EQ(platform.shown_while_waiting, (std::vector<std::string>{"", "a", "ab", "a", "ac", ""}));
}

TEST_F(ConsoleTest, ReadLineReadsANewLineEachTime) {
  platform.type("first\rsecond\r");
  EXPECT_EQ(read_line().view(), "first");
  // The seven keys are "second" and its Enter: the first call reads nothing beyond its own line.
  EXPECT_EQ(platform.keys_waiting(), 7u);
  EXPECT_EQ(read_line().view(), "second");
  EXPECT_TRUE(platform.shows_row(2, "second"));
}

}  // namespace
}  // namespace console_test
