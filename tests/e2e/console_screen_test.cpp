// What the Console puts on a real terminal: the code page 437 glyphs of all 256 codes, the
// cursor and the bell, read back through the terminal emulator.
#include <string>
#include <vector>

#include "support/console_probe.hpp"
#include "support/terminal_session.hpp"

namespace numdemo::testing {
namespace {

// The probe writes code 32 * (row - 1) + column - 1 at each column of rows 1 to 8, a blank in
// place of BEL, BS, LF and CR. Code 0 is a blank cell, code 255 the no-break space; the
// control codes and 127 show their pictures, ESC (27) its left arrow.
struct GlyphRow {
  int row;
  const char* text;
};

// clang-format off
constexpr GlyphRow glyph_rows[] = {
    {1, " ☺☻♥♦♣♠  ○ ♂♀ ♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼"},
    {2, " !\"#$%&'()*+,-./0123456789:;<=>?"},
    {3, "@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_"},
    {4, "`abcdefghijklmnopqrstuvwxyz{|}~⌂"},
    {5, "ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜ¢£¥₧ƒ"},
    {6, "áíóúñÑªº¿⌐¬½¼¡«»░▒▓│┤╡╢╖╕╣║╗╝╜╛┐"},
    {7, "└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀"},
    {8, "αßΓπΣσµτΦΘΩδ∞φε∩≡±≥≤⌠⌡÷≈°∙·√ⁿ²■\u00A0"},
};
// clang-format on

class ConsoleGlyphs : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(session.shows_cursor(17, 12)); }
  TerminalSession session{"console_probe", probe({"glyphs"})};
};

TEST_F(ConsoleGlyphs, EveryCodeShowsItsGlyphInItsOwnCell) {
  for (const GlyphRow& expected : glyph_rows) {
    EXPECT_TRUE(session.shows_row(expected.row, expected.text)) << "row " << expected.row;
  }
  EXPECT_EQ(session.cell(1, 1), " ") << "code 0 is a blank";
  EXPECT_EQ(session.cell(28, 1), "←") << "ESC written as a character";
  EXPECT_EQ(session.row(9), "");
}

TEST_F(ConsoleGlyphs, UmlautsRootSquareAndBoxDrawingInAText) {
  EXPECT_TRUE(session.shows_row(10, "Größe: √x² │─┼ äöü ÄÖÜ"));
}

TEST_F(ConsoleGlyphs, BellSoundsWithoutTakingACell) {
  EXPECT_TRUE(session.shows_row(11, "Klingel!"));
  EXPECT_EQ(session.bells(), 1);
}

TEST_F(ConsoleGlyphs, CursorStandsWhereTheProgramPutItUntilItEnds) {
  session.type("x");
  EXPECT_TRUE(session.exits_with(0));
  // At the end the cursor goes on to a line of its own for the shell's prompt.
  EXPECT_EQ(session.cursor(), std::pair(1, 13)) << session.screen_dump();
  EXPECT_TRUE(session.shows_row(10, "Größe: √x² │─┼ äöü ÄÖÜ")) << "the screen stays as it is";
  EXPECT_EQ(session.standard_output(), "");
}

TEST(ConsoleGlyphsWithoutUtf8, ATerminalOutsideUtf8GetsPrintableAsciiOnly) {
  SessionOptions options = probe({"glyphs"});
  options.environment = {{"LANG", "C"}};
  TerminalSession session("console_probe", options);
  ASSERT_TRUE(session.shows_cursor(17, 12));
  for (int row = 1; row <= 11; ++row) {
    for (int column = 1; column <= 80; ++column) {
      std::string text = session.cell(column, row);
      ASSERT_TRUE(text.size() == 1 && text[0] >= ' ' && text[0] <= '~')
          << "column " << column << ", row " << row << "\n"
          << session.screen_dump();
    }
  }
  EXPECT_EQ(session.row(2), glyph_rows[1].text);
  EXPECT_EQ(session.row(3), glyph_rows[2].text);
  EXPECT_EQ(session.row(4).substr(0, 31), std::string(glyph_rows[3].text).substr(0, 31));
}

}  // namespace
}  // namespace numdemo::testing
