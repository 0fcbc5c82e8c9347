// The e^x demonstrator in a pseudo-terminal: menu, both table heads, a few rows, a rejected
// entry, the way back to the menu and the two ways out.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "support/terminal_session.hpp"

namespace {

using numdemo::testing::TerminalSession;

// Runs exp_series in a fresh terminal session for each test, types keys and compares the emulated
// screen with fixed texts. shows_menu and shows_head are the meeting points between test and
// program: both compare the rows first and the cursor last, so keys are typed only once the
// expected screen stands. The tests go from the menu to a table and back, and end with Escape or
// the break key.
constexpr char escape[] = "\x1b";
constexpr char break_key[] = "\x1c";  // Ctrl-\ .

// Rows 2 to 8 of the table head, as the terminal shows them (trailing blanks dropped).
const std::array<std::string, 7> head_rows_2_to_8 = {
    "***********************************************************",
    "            Eingabe : -50 <= x <= 80 ; Ausstieg mit \"ENTER\"",
    "",
    "        │Näherung: Reihe  │ \"exakter\" Wert  │   relativer      │     n",
    "  x-Wert│bis zum n.Glied  │  (Rechnerwert)  │   Fehler (%)     │(Gliederzahl)",
    "────────┼─────────────────┼─────────────────┼──────────────────┼──────────────",
    "        │                 │                 │                  │",
};
// Index 6 is screen row 8, a table row before anything is entered. This must stay below the array,
// because objects at namespace scope are initialised in the order of their definition.
const std::string empty_row = head_rows_2_to_8[6];

::testing::AssertionResult shows_menu(TerminalSession& session) {
  if (auto shown = session.shows_row(24, "    Lehrprogramm zur Numerischen Mathematik"); !shown) {
    return shown;
  }
  // The empty row 1 matters on the way back from a table, whose title stood there.
  const std::array<std::pair<int, std::string>, 7> menu = {{
      {7, "                             D E M O P R O G R A M M"},
      {10, "         Berechnung der Funktion e^x auf 2 Arten"},
      {12, "         Instabile Variante ........ <I>"},
      {14, "         Stabile Variante   ........ <S>"},
      {16, "         Ende .......................<ESC-Taste>"},
      {18, "                                     < >"},
      {1, ""},
  }};
  for (const auto& [number, text] : menu) {
    if (auto shown = session.shows_row(number, text); !shown) return shown;
  }
  return session.shows_cursor(39, 18);
}

::testing::AssertionResult shows_head(TerminalSession& session, const std::string& title) {
  if (auto shown = session.shows_row(1, title); !shown) return shown;
  for (int row = 2; row <= 8; ++row) {
    // Screen row 2 is index 0, so row 8 is index 6.
    const std::string& text = head_rows_2_to_8[static_cast<std::size_t>(row - 2)];
    if (auto shown = session.shows_row(row, text); !shown) return shown;
  }
  return session.shows_cursor(3, 8);
}

TEST(ExpSeriesProgram, UnstableTableFillsRowsAndWipesARejectedEntry) {
  TerminalSession session("exp_series");
  ASSERT_TRUE(shows_menu(session));

  session.type("i");
  ASSERT_TRUE(shows_head(session, "Berechnung von e^x  über die Taylorreihe- unstabile Version"));

  // Four entries go out in one call and fill rows 8 to 11 in the order typed.
  session.type("1\r-10\r-20\r-50\r");
  // The fourth entry is awaited first, so the earlier rows should be complete by then. The error
  // is relative to the exact value: 1.548E+08 / 1.929E-22 * 100 gives 8.03E+31 percent.
  EXPECT_TRUE(session.shows_row(
      11, "  -50   │  -1.5480801E+08 │   1.9287498E-22 │     8.03E+31     │   146"));
  // Both values look equal, yet the error is not zero: 1.00E-06 percent of 2.718 is about 2.7E-08,
  // below the last digit shown.
  EXPECT_TRUE(session.shows_row(
      8, "  1     │   2.7182818E+00 │   2.7182818E+00 │     1.00E-06     │    10"));
  EXPECT_TRUE(session.shows_row(
      9, "  -10   │   4.5245942E-05 │   4.5399930E-05 │     3.39E-01     │    37"));
  EXPECT_TRUE(session.shows_row(
      10, "  -20   │  -2.1478870E-05 │   2.0611536E-09 │     1.04E+06     │    65"));
  EXPECT_TRUE(session.shows_row(12, empty_row));
  EXPECT_TRUE(session.shows_cursor(3, 12));
  EXPECT_EQ(session.bells(), 0);

  // The text goes, the bell sounds, and the cursor is back where the entry began.
  session.type("abc\r");
  // Row 12 and the cursor looked the same before the entry, so only the bell proves that it was
  // handled. Without this wait the next two checks could pass on the old screen.
  EXPECT_TRUE(session.wait_until([](const TerminalSession& s) { return s.bells() == 1; }))
      << session.screen_dump();
  EXPECT_TRUE(session.shows_row(12, empty_row));
  EXPECT_TRUE(session.shows_cursor(3, 12));

  session.type("\r");
  EXPECT_TRUE(shows_menu(session));
  // These rows held table text and are not among those shows_menu compares.
  for (int row : {2, 8, 9, 11}) EXPECT_TRUE(session.shows_row(row, "")) << "row " << row;

  session.type(escape);
  EXPECT_TRUE(session.exits_with(0));
}

TEST(ExpSeriesProgram, StableTableAndEscapeEndsOnAClearedScreen) {
  TerminalSession session("exp_series");
  ASSERT_TRUE(shows_menu(session));

  session.type("S");
  ASSERT_TRUE(shows_head(session, "Berechnung von e^x  über die Taylorreihe- stabile Version"));
  session.type("-50\r");
  EXPECT_TRUE(session.shows_row(
      8, "  -50   │   1.9287498E-22 │   1.9287498E-22 │     7.79E-09     │    14"));
  EXPECT_TRUE(session.shows_cursor(3, 9));

  session.type("\r");
  ASSERT_TRUE(shows_menu(session));
  session.type(escape);
  ASSERT_TRUE(session.exits_with(0));
  // The program has ended, so the rows are read directly, without waiting.
  for (int row = 1; row <= 25; ++row) {
    EXPECT_EQ(session.row(row), "") << "row " << row << "\n" << session.screen_dump();
  }
}

TEST(ExpSeriesProgram, BreakKeyEndsWith255) {
  TerminalSession session("exp_series");
  ASSERT_TRUE(shows_menu(session));
  session.type(break_key);
  EXPECT_TRUE(session.exits_with(255));
  EXPECT_TRUE(session.shows_text("^C"));
  EXPECT_EQ(session.standard_output(), "");
}

}  // namespace
