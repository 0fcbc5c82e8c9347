// The programs on terminals that do not speak UTF-8: under a locale of another charset each
// glyph that charset has arrives as its byte, the rest as ASCII stand-ins, every glyph in one
// cell; typed bytes of the charset arrive as their code page 437 bytes. The locales come from
// the build folder (LOCPATH), and the harness converts the terminal's bytes for the emulator.
#include <string>
#include <vector>

#include "support/terminal_session.hpp"

namespace numdemo::testing {
namespace {

struct CharsetCase {
  const char* name;
  std::string locale;    // LANG
  std::string charset;   // what the terminal speaks
  std::string text_row;  // the probe's row 10: "Größe: √x² │─┼ äöü ÄÖÜ" as the charset shows it
  std::string typed;     // bytes of the charset typed at read_key
  std::vector<std::string> codes;  // what read_key gives for them, one row each
  friend void PrintTo(const CharsetCase& c, std::ostream* out) { *out << c.name; }
};

const CharsetCase charsets[] = {
    {"Latin1",
     "de_DE.ISO-8859-1",
     "ISO-8859-1",
     "Größe: Vx² |-+ äöü ÄÖÜ",
     "\xE4\xDC\xDF\xB2\xC0",
     {"132", "154", "225", "253"}},
    // ½ has given way to œ.
    {"Latin9",
     "de_DE.ISO-8859-15",
     "ISO-8859-15",
     "Größe: Vx² |-+ äöü ÄÖÜ",
     "\xE4\xBD\xA4",
     {"132"}},
    {"Koi8R", "ru_RU.KOI8-R", "KOI8-R", "Grose: √x² │─┼ aou AOU", "\x80\x96\xC1", {"196", "251"}},
    {"Ibm850", "de_DE.IBM850", "IBM850", "Größe: Vx² │─┼ äöü ÄÖÜ", "\x84\x9A", {"132", "154"}},
    {"Posix", "C", "ANSI_X3.4-1968", "Grose: Vx2 |-+ aou AOU", "\xE4\xC3\xA4", {}},
};

SessionOptions in_charset(const CharsetCase& c, std::vector<std::string> arguments) {
  SessionOptions options;
  options.arguments = std::move(arguments);
  options.environment = {{"LANG", c.locale}, {"LOCPATH", NUMDEMO_TEST_LOCALE_DIR}};
  options.terminal_charset = c.charset;
  return options;
}

using ProgramInCharset = ::testing::TestWithParam<CharsetCase>;

TEST_P(ProgramInCharset, EveryCodeShowsInOneCellAndTheTextReadsInTheCharset) {
  const CharsetCase& c = GetParam();
  TerminalSession session("console_probe", in_charset(c, {"glyphs"}));
  ASSERT_TRUE(session.shows_cursor(17, 12));
  EXPECT_TRUE(session.shows_row(10, c.text_row));
  // Rows 1 to 8 hold all 256 codes: each a single printable character of the charset, which
  // the harness would have shown as U+FFFD otherwise.
  for (int row = 1; row <= 8; ++row) {
    for (int column = 1; column <= 32; ++column) {
      const std::string cell = session.cell(column, row);
      ASSERT_FALSE(cell.empty() || cell == "\uFFFD")
          << "column " << column << ", row " << row << "\n"
          << session.screen_dump();
    }
  }
  session.type("x");
  EXPECT_TRUE(session.exits_with(0));
}

TEST_P(ProgramInCharset, TypedCharactersArriveAsTheirCodePageBytes) {
  const CharsetCase& c = GetParam();
  TerminalSession session("console_probe", in_charset(c, {"keys"}));
  ASSERT_TRUE(session.shows_row(1, "Tasten:"));
  session.type(c.typed);
  session.type("q");
  ASSERT_TRUE(session.exits_with(0));
  // Characters the code page lacks vanish; the q ends the list.
  int row = 2;
  for (const std::string& code : c.codes)
    EXPECT_EQ(session.row(row++), code) << session.screen_dump();
  EXPECT_EQ(session.row(row), "113") << session.screen_dump();
}

INSTANTIATE_TEST_SUITE_P(Charsets, ProgramInCharset, ::testing::ValuesIn(charsets),
                         [](const auto& test) { return std::string(test.param.name); });

// A whole program in ISO-8859-1: the bytes on the wire are Latin-1, and the dialogue reads as
// it does in UTF-8 but for the root sign.
TEST(ProgramInLatin1, TrapezoidSumsSpeaksLatin1OnTheWire) {
  SessionOptions options;
  options.environment = {{"LANG", "de_DE.ISO-8859-1"}, {"LOCPATH", NUMDEMO_TEST_LOCALE_DIR}};
  options.terminal_charset = "ISO-8859-1";
  TerminalSession session("trapezoid_sums", options);
  ASSERT_TRUE(session.shows_text("Teilintervalle n ="));
  EXPECT_TRUE(
      session.shows_row(4, "        Dieses Programm gibt die numerisch berechneten Werte für die"));
  EXPECT_TRUE(session.shows_row(
      6, "      Funktionen f(x)=4V(1-x²) und g(x)=exp(x)+1 im Intervall [0;1] an"));
  session.type("10\r");
  ASSERT_TRUE(session.shows_row(22, "Wollen Sie eine weitere Berechnung durchführen ? (j/n)"));
  session.type("n");
  ASSERT_TRUE(session.exits_with(0));

  const std::string& wire = session.received();
  EXPECT_NE(wire.find("f\xFCr die"), std::string::npos);
  EXPECT_NE(wire.find("x\xB2)"), std::string::npos);
  EXPECT_NE(wire.find("durchf\xFChren"), std::string::npos);
  EXPECT_EQ(wire.find("\xC3"), std::string::npos) << "no UTF-8 lead byte of ü";
}

}  // namespace
}  // namespace numdemo::testing
