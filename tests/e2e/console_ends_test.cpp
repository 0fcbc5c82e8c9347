// How a program on the Console ends: the exit code, the run-time error message on standard
// output, and the terminal's settings handed back as they were, whatever the kind of end.
#include <signal.h>

#include <cctype>
#include <string>
#include <vector>

#include "support/console_probe.hpp"
#include "support/detached_run.hpp"
#include "support/terminal_session.hpp"

namespace numdemo::testing {
namespace {

struct EndCase {
  const char* name;
  const char* scenario;
  const char* ready_text;
  std::string_view keys;  // typed once the program is ready
  int signal_number;      // sent instead, when not 0
  int exit_code;
  bool error_message;
  friend void PrintTo(const EndCase& end, std::ostream* out) { *out << end.name; }
};

const EndCase end_cases[] = {
    {"normal end", "keys", "Tasten:", "q", 0, 0, false},
    {"bad number", "integer", "Zahl:", "12x\r", 0, 106, true},
    {"break key", "keys", "Tasten:", "\x1c", 0, 255, false},
    {"SIGTERM", "keys", "Tasten:", "", SIGTERM, 255, false},
    {"SIGHUP", "keys", "Tasten:", "", SIGHUP, 255, false},
    {"memory fault", "crash", "Absturz", "s", 0, 128 + SIGSEGV, false},
    {"abort", "crash", "Absturz", "a", 0, 128 + SIGABRT, false},
};

class ConsoleEnds : public ::testing::TestWithParam<EndCase> {};

TEST_P(ConsoleEnds, HandsTheTerminalBackAsItWas) {
  const EndCase& end = GetParam();
  TerminalSession session("console_probe", probe({end.scenario}));
  ASSERT_TRUE(session.shows_text(end.ready_text));
  // While the program runs the terminal is in raw mode, so the comparison below is no formality.
  termios running = session.terminal_settings();
  EXPECT_EQ(running.c_lflag & (ICANON | ECHO), 0u) << describe_terminal_settings(running);

  if (end.signal_number != 0) {
    session.send_signal(end.signal_number);
  } else {
    session.type(end.keys);
  }
  EXPECT_TRUE(session.exits_with(end.exit_code));
  EXPECT_TRUE(settings_equal(session.initial_settings(), session.terminal_settings()));
  EXPECT_TRUE(session.cursor_visible());
  if (end.error_message) {
    EXPECT_TRUE(is_run_time_error_message(session.standard_output(), 106)) << session.screen_dump();
  } else {
    EXPECT_EQ(session.standard_output(), "");
  }
}

INSTANTIATE_TEST_SUITE_P(EveryKindOfEnd, ConsoleEnds, ::testing::ValuesIn(end_cases),
                         [](const auto& end_case) {
                           std::string name = end_case.param.name;
                           for (char& c : name) {
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           }
                           return name;
                         });

// With standard output on the terminal, the message appears at the cursor: from column 1 of
// the row below the input, the screen having scrolled when the input was on the bottom row.
struct MessagePlace {
  const char* input_row;
  int message_row;  // after the message's own line end
  friend void PrintTo(const MessagePlace& place, std::ostream* out) {
    *out << "input on row " << place.input_row;
  }
};

class ConsoleErrorMessageOnTheTerminal : public ::testing::TestWithParam<MessagePlace> {};

TEST_P(ConsoleErrorMessageOnTheTerminal, FollowsTheInputLine) {
  SessionOptions options = probe({"integer", GetParam().input_row});
  options.stdout_to_pipe = false;
  TerminalSession session("console_probe", options);
  ASSERT_TRUE(session.shows_text("Zahl:"));
  session.type("12x\r");
  EXPECT_TRUE(session.exits_with(106));
  int row = GetParam().message_row;
  EXPECT_TRUE(session.shows_row(row - 1, "Zahl: 12x"));
  std::string message = session.row(row) + "\r\n";
  EXPECT_TRUE(is_run_time_error_message(message, 106)) << session.screen_dump();
  EXPECT_EQ(session.cursor(), std::pair(1, row + 1 > 25 ? 25 : row + 1)) << session.screen_dump();
  EXPECT_TRUE(settings_equal(session.initial_settings(), session.terminal_settings()));
}

INSTANTIATE_TEST_SUITE_P(TopAndBottomRow, ConsoleErrorMessageOnTheTerminal,
                         ::testing::Values(MessagePlace{"1", 2}, MessagePlace{"25", 24}));

TEST(ConsoleStreams, DialogueStaysOnTheTerminalWhenStandardStreamsAreRedirected) {
  SessionOptions options = probe({"integer"});
  options.stdin_from_dev_null = true;
  options.stdout_to_pipe = true;
  TerminalSession session("console_probe", options);
  ASSERT_TRUE(session.shows_row(1, "Zahl:"));
  session.type("42\r");
  EXPECT_TRUE(session.shows_row(2, "= 42"));
  session.type("-$1f\r");
  EXPECT_TRUE(session.shows_row(4, "= -31"));
  EXPECT_EQ(session.standard_output(), "") << "the dialogue never goes to standard output";
  session.type("1.5\r");
  EXPECT_TRUE(session.exits_with(106));
  EXPECT_TRUE(is_run_time_error_message(session.standard_output(), 106)) << session.screen_dump();
  EXPECT_FALSE(session.wait_for_text("Runtime error", std::chrono::milliseconds(0)))
      << session.screen_dump();
  EXPECT_EQ(session.row(5), "Zahl: 1.5");
  EXPECT_EQ(session.cursor(), std::pair(1, 6));
}

TEST(ConsoleStreams, WithoutAControllingTerminalOneLineGoesToStandardErrorAndTheExitIsOne) {
  DetachedResult result = run_without_terminal("console_probe", {"keys"});
  EXPECT_EQ(result.exit_code, 1);
  EXPECT_EQ(result.standard_output, "");
  ASSERT_FALSE(result.standard_error.empty());
  EXPECT_EQ(result.standard_error.find('\n'), result.standard_error.size() - 1)
      << result.standard_error;
}

}  // namespace
}  // namespace numdemo::testing
