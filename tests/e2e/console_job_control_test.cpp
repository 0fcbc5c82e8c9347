// The Console under job control and size changes: stopped by SIGTSTP it hands the terminal
// back, on SIGCONT it takes it again and repaints, and on SIGWINCH it repaints its own 80 x 25
// model into whatever the terminal now holds, showing the part with the cursor.
#include <signal.h>

#include <string>
#include <vector>

#include "support/terminal_session.hpp"

namespace numdemo::testing {
namespace {

// The fill scenario writes "Zeile n" on row n of the model, puts the cursor at the given cell
// and echoes every key there until q.
SessionOptions fill(int column, int row, int terminal_rows = 25) {
  SessionOptions options;
  options.arguments = {"fill", std::to_string(column), std::to_string(row)};
  options.rows = terminal_rows;
  return options;
}

std::string zeile(int n) {
  return "Zeile " + std::to_string(n);
}

// The terminal shows the model rows first .. first + count - 1 on its rows 1 .. count.
bool shows_model_rows(const TerminalSession& session, int first, int count) {
  for (int row = 1; row <= count; ++row) {
    if (session.row(row) != zeile(first + row - 1)) return false;
  }
  return true;
}

bool raw(const TerminalSession& session) {
  return (session.terminal_settings().c_lflag & (ICANON | ECHO)) == 0;
}

// What a shell or a terminal may do to the screen meanwhile, which only a repaint undoes.
constexpr std::string_view scribble = "\x1b[H\x1b[2J[1]+  Angehalten    console_probe\r\n$ ";

TEST(ConsoleJobControl, StopHandsTheTerminalBackAndContinueTakesItAndRepaints) {
  TerminalSession session("console_probe", fill(12, 25));
  ASSERT_TRUE(session.wait_until([](const TerminalSession& s) {
    return shows_model_rows(s, 1, 25) && s.cursor() == std::pair(12, 25);
  })) << session.screen_dump();
  ASSERT_TRUE(raw(session));

  session.send_signal(SIGTSTP);
  ASSERT_TRUE(session.wait_for_stop()) << session.screen_dump();
  EXPECT_TRUE(settings_equal(session.initial_settings(), session.terminal_settings()));

  session.feed_emulator(scribble);
  session.send_signal(SIGCONT);
  EXPECT_TRUE(session.wait_until([](const TerminalSession& s) {
    return raw(s) && shows_model_rows(s, 1, 25) && s.cursor() == std::pair(12, 25);
  })) << session.screen_dump();

  session.type("x");
  EXPECT_TRUE(session.shows_row(25, "Zeile 25   x"));
  session.type("q");
  EXPECT_TRUE(session.exits_with(0));
  EXPECT_TRUE(settings_equal(session.initial_settings(), session.terminal_settings()));
}

TEST(ConsoleJobControl, StoppingTwiceWorksAsOnce) {
  TerminalSession session("console_probe", fill(12, 25));
  ASSERT_TRUE(session.shows_cursor(12, 25));
  auto repainted = [](const TerminalSession& s) { return raw(s) && shows_model_rows(s, 1, 25); };
  for (int round = 1; round <= 2; ++round) {
    session.send_signal(SIGTSTP);
    ASSERT_TRUE(session.wait_for_stop()) << "round " << round << "\n" << session.screen_dump();
    EXPECT_TRUE(settings_equal(session.initial_settings(), session.terminal_settings()));
    session.feed_emulator(scribble);
    session.send_signal(SIGCONT);
    EXPECT_TRUE(session.wait_until(repainted)) << "round " << round << "\n"
                                               << session.screen_dump();
  }
  session.type("q");
  EXPECT_TRUE(session.exits_with(0));
}

TEST(ConsoleResize, ShrinkingShowsThePartWithTheCursorAndGrowingShowsAllAgain) {
  TerminalSession session("console_probe", fill(12, 25));
  ASSERT_TRUE(session.shows_cursor(12, 25));

  session.feed_emulator("\x1b[2J");
  session.resize(80, 24);
  EXPECT_TRUE(session.wait_until([](const TerminalSession& s) {
    return shows_model_rows(s, 2, 24) && s.cursor() == std::pair(12, 24);
  })) << session.screen_dump();
  session.type("x");
  EXPECT_TRUE(session.shows_row(24, "Zeile 25   x"));

  session.feed_emulator("\x1b[2J");
  session.resize(80, 25);
  EXPECT_TRUE(session.wait_until([](const TerminalSession& s) {
    return shows_model_rows(s, 1, 24) && s.row(25) == "Zeile 25   x" &&
           s.cursor() == std::pair(13, 25);
  })) << session.screen_dump();
  session.type("q");
  EXPECT_TRUE(session.exits_with(0));
}

TEST(ConsoleResize, AWiderTerminalLeavesTheModelAtEightyColumns) {
  TerminalSession session("console_probe", fill(79, 10));
  ASSERT_TRUE(session.shows_cursor(79, 10));
  session.feed_emulator("\x1b[2J");
  session.resize(100, 30);
  EXPECT_TRUE(session.wait_until([](const TerminalSession& s) {
    return shows_model_rows(s, 1, 25) && s.cursor() == std::pair(79, 10);
  })) << session.screen_dump();
  // The second key fills column 80 of the model, and the cursor wraps to the next row.
  session.type("ab");
  EXPECT_TRUE(session.shows_row(10, "Zeile 10" + std::string(70, ' ') + "ab"));
  EXPECT_TRUE(session.shows_cursor(1, 11));
  session.type("q");
  EXPECT_TRUE(session.exits_with(0));
}

TEST(ConsoleResize, StartedOnTwentyFourRowsTheModelKeepsTwentyFive) {
  TerminalSession session("console_probe", fill(12, 25, 24));
  EXPECT_TRUE(session.wait_until([](const TerminalSession& s) {
    return shows_model_rows(s, 2, 24) && s.cursor() == std::pair(12, 24);
  })) << session.screen_dump();
  session.type("q");
  EXPECT_TRUE(session.exits_with(0));
}

}  // namespace
}  // namespace numdemo::testing
