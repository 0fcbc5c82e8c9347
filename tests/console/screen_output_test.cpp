// The character rules, scrolling, the cursor operations and the field widths, as the display
// shows them right after each operation.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "console_fixture.hpp"
#include "numdemo/console.hpp"
#include "numdemo/real6.hpp"

namespace console_test {
namespace {

using namespace numdemo;

// The size, cursor and attribute differ from the 80 by 25 minimum and from each other, so a value
// that was not read from the display, or columns and rows swapped, shows up in the comparisons.
TEST(ConsoleStart, TakesSizeCursorAndAttributeFromTheDisplayWithoutShowingAnything) {
  nt::MemoryPlatform platform(DisplayFacts{.columns = 132,
                                           .rows = 50,
                                           .cursor_column = 7,
                                           .cursor_row = 44,
                                           .attribute_under_cursor = 0x9E});
  console_start(platform);
  EXPECT_EQ(console().screen().columns(), 132);
  EXPECT_EQ(console().screen().rows(), 50);
  EXPECT_EQ(where_x(), 7);
  EXPECT_EQ(where_y(), 44);
  // The blink bit is not taken over.
  EXPECT_EQ(console().text_attribute(), 0x1E);
  // The console's own model starts blank in the attribute just taken, here checked at its bottom
  // right corner, although the display itself has not been written to. 0x9E without its top bit is
  // 0x1E.
  EXPECT_EQ(console().screen().cell(132, 50), (Cell{' ', 0x1E}));
  EXPECT_TRUE(platform.taken_over());
  // The display keeps its contents: nothing is shown until the program writes.
  EXPECT_EQ(platform.shows(), 0);
  // The platform is a local object, so the console is reset while it is still in scope.
  console_reset();
}

// Both dimensions are raised to the minimum: 40 columns become 80 and 12 rows become 25.
TEST(ConsoleStart, NeverWorksOnLessThanEightyByTwentyFive) {
  nt::MemoryPlatform platform(DisplayFacts{.columns = 40, .rows = 12});
  console_start(platform);
  EXPECT_EQ(console().screen().columns(), 80);
  EXPECT_EQ(console().screen().rows(), 25);
  console_reset();
}

// No console_reset stands between the two starts, so the second console_start must replace the
// running console by itself.
TEST(ConsoleStart, StartingAgainBeginsWithAFreshConsole) {
  nt::MemoryPlatform first;
  console_start(first);
  // Moves the first console's cursor away from the place the second display reports, so that a
  // position left over would read 10, 10 instead of 3, 4.
  go_to_xy(10, 10);
  nt::MemoryPlatform second(DisplayFacts{.cursor_column = 3, .cursor_row = 4});
  console_start(second);
  EXPECT_EQ(where_x(), 3);
  EXPECT_EQ(where_y(), 4);
  EXPECT_TRUE(second.taken_over());
  console_reset();
}

// Starts the console on a display whose attribute has the blink bit set: 0xCA without that bit is
// the 0x4A the test expects in the cells. The platform is a member, so it exists before SetUp
// starts the console on it and outlives the reset in TearDown.
class AttributeTest : public ::testing::Test {
 protected:
  void SetUp() override { console_start(platform); }
  void TearDown() override { console_reset(); }
  nt::MemoryPlatform platform{DisplayFacts{.attribute_under_cursor = 0xCA}};
};

TEST_F(AttributeTest, ClearedWrittenAndScrolledInCellsAllGetTheTextAttribute) {
  clear_screen();
  EXPECT_EQ(platform.cell(80, 25), (Cell{' ', 0x4A}));
  write_text("x");
  EXPECT_EQ(platform.cell(1, 1), (Cell{'x', 0x4A}));
  // From the bottom row the line end has to scroll, which makes row 25 a new row; its first and a
  // middle cell are checked for the attribute.
  go_to_xy(1, 25);
  write_line();
  EXPECT_EQ(platform.cell(1, 25), (Cell{' ', 0x4A}));
  EXPECT_EQ(platform.cell(40, 25), (Cell{' ', 0x4A}));
}

TEST_F(ConsoleTest, ClearScreenBlanksEveryCellAndHomesTheCursor) {
  write_text("some text");
  go_to_xy(30, 20);
  write_text("more");
  clear_screen();
  // The rows are read from the display, not from the console's model, so this also shows that
  // clearing reaches the display without a further write.
  for (int row = 1; row <= 25; ++row) EXPECT_TRUE(platform.shows_row(row, "")) << row;
  EXPECT_EQ(where_x(), 1);
  EXPECT_EQ(where_y(), 1);
  EXPECT_TRUE(platform.shows_cursor(1, 1));
}

// A position with either coordinate off the screen is refused as a whole. Case{5, 26} has a valid
// column, yet the column must stay 10: the cursor neither moves halfway nor is clamped to the
// edge.
TEST_F(ConsoleTest, GoToXyMovesOnlyWithinTheScreen) {
  go_to_xy(10, 5);
  struct Case {
    std::uint8_t x, y;
  };
  for (const Case off : {Case{0, 5}, Case{81, 5}, Case{5, 26}, Case{5, 0}, Case{255, 255}}) {
    go_to_xy(off.x, off.y);
    // A std::uint8_t would be streamed as a character, hence the conversion to int in the message.
    EXPECT_EQ(where_x(), 10) << int{off.x} << "," << int{off.y};
    EXPECT_EQ(where_y(), 5) << int{off.x} << "," << int{off.y};
  }
  go_to_xy(80, 25);
  EXPECT_EQ(where_x(), 80);
  EXPECT_EQ(where_y(), 25);
  // The display's cursor follows, so that input echoes where the program put it.
  EXPECT_TRUE(platform.shows_cursor(80, 25));
}

// One write from a starting cursor, and what the display shows afterwards.
struct CharacterRuleCase {
  // Becomes the last part of the test's name, so it may hold only letters, digits and underscores
  // and must be unique in the list.
  const char* name;
  int column, row;
  std::string bytes;
  int cursor_column, cursor_row;
  // Counts only the scrolls of this write; the test subtracts those that came before it.
  int scrolls;
  // Rows not listed are not checked, so an empty list leaves only the cursor and the scroll count
  // to compare.
  std::vector<std::pair<int, std::string>> rows;  // row number, trimmed contents
  // GoogleTest finds this by argument-dependent lookup and prints the case by its name rather than
  // as raw bytes.
  friend void PrintTo(const CharacterRuleCase& c, std::ostream* os) { *os << c.name; }
};

class CharacterRuleTest : public StartedConsole<>,
                          public ::testing::WithParamInterface<CharacterRuleCase> {};

TEST_P(CharacterRuleTest, MovesTheCursorAndFillsTheCells) {
  const CharacterRuleCase& c = GetParam();
  // A marker on the top row shows whether the screen scrolled.
  write_text("top");
  go_to_xy(static_cast<std::uint8_t>(c.column), static_cast<std::uint8_t>(c.row));
  // Taken after the marker and the cursor move, so that the difference below belongs to the tested
  // write alone.
  const int scrolls_before = platform.scrolls();
  write_text(c.bytes);
  EXPECT_TRUE(platform.shows_cursor(c.cursor_column, c.cursor_row));
  EXPECT_EQ(platform.scrolls() - scrolls_before, c.scrolls);
  for (const auto& [row, text] : c.rows) EXPECT_TRUE(platform.shows_row(row, text));
}

// Exactly one row of an 80-column screen. Written from column 1 it fills columns 1 to 80, and the
// wrap follows at once, without waiting for an 81st character.
const std::string eighty(80, '#');

// Each case gives name, start cursor, bytes, end cursor, scrolls and rows. In the last one "a"
// lands in row 24, the first line feed leads to row 25 and the second scrolls, so "a" ends in row
// 23 and "b" in row 25. The string of control codes needs its explicit length of 7, since it
// begins with a zero byte that would otherwise end it.
INSTANTIATE_TEST_SUITE_P(
    Console, CharacterRuleTest,
    ::testing::Values(
        CharacterRuleCase{
            "BackspaceMovesLeftAndErasesNothing", 5, 3, "ab\b\b", 5, 3, 0, {{3, "    ab"}}},
        CharacterRuleCase{"BackspaceStaysInColumnOne", 1, 3, "\b\bx", 2, 3, 0, {{3, "x"}}},
        CharacterRuleCase{"BackspaceNeverGoesToTheRowAbove", 3, 4, "\b\b\b\b", 1, 4, 0, {}},
        CharacterRuleCase{"CarriageReturnGoesToColumnOne",
                          20,
                          3,
                          "abc\rX",
                          2,
                          3,
                          0,
                          {{3, "X" + std::string(18, ' ') + "abc"}}},
        CharacterRuleCase{"LineFeedKeepsTheColumn", 30, 3, "\n", 30, 4, 0, {}},
        CharacterRuleCase{"LineFeedOnTheBottomRowScrolls",
                          30,
                          25,
                          "ab\n",
                          32,
                          25,
                          1,
                          {{1, ""}, {24, std::string(29, ' ') + "ab"}, {25, ""}}},
        CharacterRuleCase{"EightyCharactersEndInColumnOneOfTheNextRow",
                          1,
                          3,
                          eighty,
                          1,
                          4,
                          0,
                          {{3, eighty}, {4, ""}}},
        CharacterRuleCase{"EightyCharactersOnTheBottomRowScroll",
                          1,
                          25,
                          eighty,
                          1,
                          25,
                          1,
                          {{1, ""}, {24, eighty}, {25, ""}}},
        CharacterRuleCase{"TheBottomRightCellScrollsAtOnce",
                          80,
                          25,
                          "X",
                          1,
                          25,
                          1,
                          {{1, ""}, {24, std::string(79, ' ') + "X"}}},
        CharacterRuleCase{"WrapContinuesOnTheNextRow",
                          79,
                          3,
                          "abcd",
                          3,
                          4,
                          0,
                          {{3, std::string(78, ' ') + "ab"}, {4, "cd"}}},
        CharacterRuleCase{"OtherControlCodesAreStoredAsGlyphs",
                          1,
                          3,
                          std::string("\x00\x01\t\x0C\x1A\x1B\x7F", 7),
                          8,
                          3,
                          0,
                          {{3, std::string("\x00\x01\t\x0C\x1A\x1B\x7F", 7)}}},
        CharacterRuleCase{"CodePageBytesAreStoredAsTheyAre",
                          1,
                          3,
                          "\x84\xB3\xFB\xFD\xFF",
                          6,
                          3,
                          0,
                          {{3, "\x84\xB3\xFB\xFD\xFF"}}},
        CharacterRuleCase{"LineEndsAndAScrollInOneWrite",
                          1,
                          24,
                          "a\r\n\nb",
                          2,
                          25,
                          1,
                          {{23, "a"}, {24, ""}, {25, "b"}}}),
    [](const ::testing::TestParamInfo<CharacterRuleCase>& case_info) {
      return case_info.param.name;
    });

TEST_F(ConsoleTest, WriteLineOnTheBottomRowScrollsAndBlanksTheNewRow) {
  // Each row gets its own number, so after one scroll row n must show n + 1.
  for (int row = 1; row <= 25; ++row) {
    go_to_xy(1, static_cast<std::uint8_t>(row));
    write_integer(row);
  }
  // Starts in the middle of the row to show that write_line also returns to column 1, unlike a
  // bare line feed, which keeps the column.
  go_to_xy(40, 25);
  write_line();
  EXPECT_TRUE(platform.shows_cursor(1, 25));
  EXPECT_TRUE(platform.shows_row(1, "2"));
  EXPECT_TRUE(platform.shows_row(24, "25"));
  EXPECT_TRUE(platform.shows_row(25, ""));
  // The count runs from the start of the test, so it also shows that filling row 25 did not
  // scroll.
  EXPECT_EQ(platform.scrolls(), 1);
}

TEST_F(ConsoleTest, TheBellRingsAfterTheTextBeforeItIsShownAndMovesNothing) {
  go_to_xy(10, 5);
  write_char(7);
  EXPECT_EQ(platform.bells(), 1);
  EXPECT_TRUE(platform.shows_cursor(10, 5));
  // Code 7 is the control code that stores no glyph: the cell at the cursor stays blank.
  EXPECT_TRUE(platform.shows_row(5, ""));
}

// Remembers what the display showed when the bell rang.
class BellWitness : public nt::MemoryPlatform {
 public:
  void ring_bell() override {
    // Recorded before the base class handles the bell, so the entry is what the display held at
    // the moment of the call.
    rows_at_bell.push_back(row_trimmed(1));
    MemoryPlatform::ring_bell();
  }
  std::vector<std::string> rows_at_bell;
};

TEST(ConsoleBell, SoundsInItsPlaceAmongTheCharacters) {
  BellWitness platform;
  console_start(platform);
  clear_screen();
  // The literal is split after \x07 because a hex escape takes in all hex digits that follow, and
  // "c" and "d" are hex digits.
  write_text(
      "ab\x07"
      "cd\x07");
  // A bell rung before the pending text was shown would record less than "ab", and one held back
  // to the end of the write would record "abcd" twice.
  EXPECT_EQ(platform.rows_at_bell, (std::vector<std::string>{"ab", "abcd"}));
  EXPECT_TRUE(platform.shows_row(1, "abcd"));
  console_reset();
}

// A write and the text it must leave in row 1 from column 1.
struct FieldCase {
  const char* what;
  // Run only after the screen is cleared, so one table can hold calls to different write
  // functions.
  std::function<void()> write;
  std::string row;
};

TEST_F(ConsoleTest, FieldWidthsPadOnTheLeftAndNeverCut) {
  // Without decimals, or with a negative number of them, a real is written in scientific form.
  // Sign place, leading digit, point and four-character exponent take 7 places, so width 14 leaves
  // 7 decimals and width 9 leaves 2. Width 20 would leave 13, but the text stops at 10 decimals
  // and is padded on the left. The smallest integer is written as -2147483647 - 1 because
  // 2147483648 does not fit an int.
  const FieldCase cases[] = {
      {"text, width 0", [] { write_text("abc", 0); }, "abc"},
      {"text, width 2", [] { write_text("abc", 2); }, "abc"},
      {"text, width 3", [] { write_text("abc", 3); }, "abc"},
      {"text, width 5", [] { write_text("abc", 5); }, "  abc"},
      {"text, negative width", [] { write_text("abc", -5); }, "abc"},
      {"empty text, width 4", [] { write_text("", 4); }, "    |"},
      {"char, width 0", [] { write_char('x'); }, "x"},
      {"bar, width 3", [] { write_char(179, 3); }, "  \xB3"},
      {"char, width -3", [] { write_char('x', -3); }, "x"},
      {"integer -7, width 5", [] { write_integer(-7, 5); }, "   -7"},
      {"integer 0, width 0", [] { write_integer(0); }, "0"},
      {"integer 12345, width 3", [] { write_integer(12345, 3); }, "12345"},
      {"integer 2^31 - 1", [] { write_integer(2147483647); }, "2147483647"},
      {"integer -2^31", [] { write_integer(-2147483647 - 1); }, "-2147483648"},
      {"integer -32768, width 8", [] { write_integer(-32768, 8); }, "  -32768"},
      {"real, 9 decimals", [] { write_real(real(-25), 1, 9); }, "-25.000000000"},
      {"real, 2 decimals, width 8", [] { write_real(real(3), 8, 2); }, "    3.00"},
      {"real, 0 decimals", [] { write_real(real(7), 0, 0); }, "7"},
      {"real, scientific 14", [] { write_real(real(-1), 14); }, "-1.0000000E+00"},
      {"real, scientific 9", [] { write_real(real(1), 9); }, " 1.00E+00"},
      {"real, negative decimals", [] { write_real(real(1), 9, -3); }, " 1.00E+00"},
      {"real, scientific padded", [] { write_real(real(1), 20); }, "    1.0000000000E+00"},
  };
  for (const FieldCase& c : cases) {
    clear_screen();
    c.write();
    // A "|" after the write shows the trailing blanks of an empty text.
    if (c.row.ends_with('|')) write_char('|');
    EXPECT_TRUE(platform.shows_row(1, c.row)) << c.what;
    // Every write starts in column 1, so the cursor ends one past the text's length. This also
    // catches surplus trailing blanks, which the row comparison does not see.
    EXPECT_TRUE(platform.shows_cursor(static_cast<int>(c.row.size()) + 1, 1)) << c.what;
  }
}

// The field is 15 wide and "end" takes 3, which leaves 12 blanks. Columns 70 to 80 hold eleven of
// them, so the text itself begins in column 2 of row 3.
TEST_F(ConsoleTest, AWideFieldWrapsLikeAnyText) {
  go_to_xy(70, 2);
  write_text("end", 15);
  // Eleven blanks fill row 2, the twelfth starts row 3.
  EXPECT_TRUE(platform.shows_row(3, " end"));
  EXPECT_TRUE(platform.shows_cursor(5, 3));
}

}  // namespace
}  // namespace console_test
