// The desktop entries' launcher (packaging/numdemo-launch) in a terminal window, here a
// pseudo-terminal: it asks a small terminal for 80 x 25, runs the demonstrator, and after the
// end shows the exit code and keeps the window until a key is pressed.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "support/terminal_session.hpp"

namespace numdemo::testing {
namespace {

using namespace std::chrono_literals;

const std::string launcher = std::string(NUMDEMO_SOURCE_DIR) + "/packaging/numdemo-launch";

// The launcher finds the program on the PATH, as the desktop finds it in /usr/bin.
SessionOptions launching(const std::string& program, int rows, std::string language = "C.UTF-8") {
  SessionOptions options;
  options.rows = rows;
  options.arguments = {program};
  options.environment = {{"PATH", std::string(NUMDEMO_BIN_DIR) + ":/usr/bin:/bin"},
                         {"LANG", std::move(language)}};
  return options;
}

TEST(Launcher, ShowsTheExitCodeAfterTheEndAndWaitsForAKey) {
  TerminalSession session(launcher, launching("trapezoid_sums", 25));
  ASSERT_TRUE(session.shows_text("Anzahl der Teilintervalle n"));
  ASSERT_TRUE(session.wait_until([](const TerminalSession& s) { return s.cursor().second == 12; }))
      << session.screen_dump();
  session.type("x\r");
  // The run-time error's message (on the program's standard output) and the end line.
  EXPECT_TRUE(session.shows_text(
      "Programm beendet (Exit-Code 106). Eine Taste schlie\u00dft das Fenster."));
  EXPECT_EQ(session.row(13),
            "Programm beendet (Exit-Code 106). Eine Taste schlie\u00dft das Fenster.");
  EXPECT_TRUE(session.standard_output().starts_with("Runtime error 106 at "))
      << session.standard_output();
  // The last screen stays: the window waits for the key.
  EXPECT_EQ(session.wait_for_exit(500ms), std::nullopt) << session.screen_dump();
  EXPECT_TRUE(session.shows_row(10, "                      BERECHNUNG DER TRAPEZ-SUMMEN"));
  session.type("q");
  EXPECT_TRUE(session.exits_with(106));
  // A terminal of 80 x 25 is not asked to change its size.
  EXPECT_EQ(session.received().find("\x1b[8;"), std::string::npos);
}

TEST(Launcher, AsksASmallTerminalFor80By25AndPassesTheNormalEnd) {
  TerminalSession session(launcher, launching("exp_series", 24));
  ASSERT_TRUE(session.shows_text("D E M O P R O G R A M M", 10s));
  EXPECT_EQ(session.received().rfind("\x1b[8;25;80t", 0), 0u) << "the request comes first";
  session.type("\x1b");
  EXPECT_TRUE(session.shows_text("Programm beendet (Exit-Code 0). Eine Taste schlie"));
  session.type("\r");
  EXPECT_TRUE(session.exits_with(0));
}

// Under a locale without the sharp s the line says "schliesst".
TEST(Launcher, WritesTheEndLineInTheCharsetOfTheLocale) {
  TerminalSession session(launcher, launching("simpson_sums", 25, "C"));
  ASSERT_TRUE(session.shows_text("Anzahl der Teilintervalle n"));
  ASSERT_TRUE(session.wait_until([](const TerminalSession& s) { return s.cursor().second == 12; }));
  session.type("4\r");
  ASSERT_TRUE(session.shows_text("(j/n)"));
  session.type("n");
  EXPECT_TRUE(
      session.shows_text("Programm beendet (Exit-Code 0). Eine Taste schliesst das Fenster."));
  session.type(" ");
  EXPECT_TRUE(session.exits_with(0));
}

}  // namespace
}  // namespace numdemo::testing
