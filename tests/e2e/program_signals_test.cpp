// The programs themselves under signals from outside: at the places where they wait for the
// user, a termination or hang-up ends them with 255, a memory fault kills them, and a stop, a
// continue or a change of size leaves them working with their screen intact. In every case the
// terminal's settings end as they were before the program started.
#include <signal.h>

#include <array>
#include <initializer_list>
#include <ostream>
#include <string>
#include <tuple>

#include "support/terminal_session.hpp"

namespace numdemo::testing {
namespace {

using Check = ::testing::AssertionResult (*)(TerminalSession&);

// A place in a program's dialogue where it waits for keys: how to get there, and how to finish
// the interrupted work afterwards and end normally, checking what the program shows.
struct Situation {
  const char* name;
  const char* program;
  Check reach;
  Check go_on;
  friend void PrintTo(const Situation& situation, std::ostream* out) { *out << situation.name; }
};

const std::string menu_title = "                             D E M O P R O G R A M M";
const std::string empty_table_row =
    "        │                 │                 │                  │";
const std::string trapezoid_prompt = "                     Anzahl der Teilintervalle n =";
const std::string trapezoid_label_f = "             Trapez-summe der Funktion f(x) = ";
const std::string trapezoid_label_g = "             Trapez-summe der Funktion g(x) = ";
const std::string question = "Wollen Sie eine weitere Berechnung durchführen ? (j/n)";

::testing::AssertionResult all_of(std::initializer_list<::testing::AssertionResult> checks) {
  for (const auto& check : checks) {
    if (!check) return check;
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult at_menu(TerminalSession& s) {
  return all_of({s.shows_row(7, menu_title), s.shows_cursor(39, 18)});
}

::testing::AssertionResult at_prompt(TerminalSession& s) {
  return all_of({s.shows_row(12, trapezoid_prompt), s.shows_cursor(52, 12)});
}

// The results of one calculation, the question on row 22 and the cursor behind it.
::testing::AssertionResult shows_trapezoid_results(TerminalSession& s, const char* f,
                                                   const char* g) {
  return all_of({s.shows_row(17, trapezoid_label_f + f), s.shows_row(19, trapezoid_label_g + g),
                 s.shows_row(22, question), s.shows_cursor(55, 22)});
}

const Situation situations[] = {
    {"ExpSeriesMenu", "exp_series", at_menu,
     [](TerminalSession& s) {
       s.type("s");
       if (auto shown = s.shows_cursor(3, 8); !shown) return shown;
       s.type("1\r");
       if (auto shown = s.shows_row(
               8, "  1     │   2.7182818E+00 │   2.7182818E+00 │     0.00E+00     │    15");
           !shown) {
         return shown;
       }
       s.type("\r");
       if (auto shown = at_menu(s); !shown) return shown;
       s.type("\x1b");
       return s.exits_with(0);
     }},
    {"ExpSeriesHalfTypedEntry", "exp_series",
     [](TerminalSession& s) {
       if (auto shown = at_menu(s); !shown) return shown;
       s.type("i");
       if (auto shown = s.shows_cursor(3, 8); !shown) return shown;
       s.type("-1");
       return all_of({s.shows_row(8, "  -1" + empty_table_row.substr(4)), s.shows_cursor(5, 8)});
     },
     [](TerminalSession& s) {
       s.type("0\r");
       if (auto shown = s.shows_row(
               8, "  -10   │   4.5245942E-05 │   4.5399930E-05 │     3.39E-01     │    37");
           !shown) {
         return shown;
       }
       if (auto shown = s.shows_cursor(3, 9); !shown) return shown;
       s.type("\r");
       if (auto shown = at_menu(s); !shown) return shown;
       s.type("\x1b");
       return s.exits_with(0);
     }},
    {"TrapezoidPrompt", "trapezoid_sums", at_prompt,
     [](TerminalSession& s) {
       s.type("10\r");
       if (auto shown = shows_trapezoid_results(s, "3.104518326", "2.719713491"); !shown) {
         return shown;
       }
       s.type("n");
       return s.exits_with(0);
     }},
    {"TrapezoidQuestion", "trapezoid_sums",
     [](TerminalSession& s) {
       if (auto shown = at_prompt(s); !shown) return shown;
       s.type("10\r");
       return shows_trapezoid_results(s, "3.104518326", "2.719713491");
     },
     [](TerminalSession& s) {
       s.type("j");
       if (auto shown = at_prompt(s); !shown) return shown;
       if (auto cleared = s.shows_row(17, ""); !cleared) return cleared;
       s.type("100\r");
       if (auto shown = shows_trapezoid_results(s, "3.140417032", "2.718296147"); !shown) {
         return shown;
       }
       s.type("n");
       return s.exits_with(0);
     }},
};

enum class Event { terminate, hang_up, memory_fault, stop_and_continue, resize };

struct SignalCase {
  const char* name;
  Event event;
  int exit_code;  // for the events that end the program
  friend void PrintTo(const SignalCase& signal_case, std::ostream* out) {
    *out << signal_case.name;
  }
};

const SignalCase signal_cases[] = {
    {"SIGTERM", Event::terminate, 255},
    {"SIGHUP", Event::hang_up, 255},
    {"SIGSEGV", Event::memory_fault, 128 + SIGSEGV},
    {"SIGTSTP_SIGCONT", Event::stop_and_continue, 0},
    {"SIGWINCH", Event::resize, 0},
};

using Screen = std::array<std::string, 25>;

Screen rows_of(const TerminalSession& s) {
  Screen rows;
  for (int row = 1; row <= 25; ++row) rows[static_cast<std::size_t>(row - 1)] = s.row(row);
  return rows;
}

// Whether the terminal's first `count` rows and its cursor are what they were.
bool shows_again(const TerminalSession& s, const Screen& before, std::pair<int, int> cursor,
                 int count) {
  for (int row = 1; row <= count; ++row) {
    if (s.row(row) != before[static_cast<std::size_t>(row - 1)]) return false;
  }
  return s.cursor() == cursor;
}

bool raw(const TerminalSession& s) {
  return (s.terminal_settings().c_lflag & (ICANON | ECHO)) == 0;
}

// What a shell or another program may leave on the terminal meanwhile; only a repaint undoes it.
constexpr std::string_view scribble = "\x1b[H\x1b[2J[1]+  Angehalten\r\n$ fg\r\n";

class ProgramSignals : public ::testing::TestWithParam<std::tuple<Situation, SignalCase>> {};

TEST_P(ProgramSignals, KeepTheTerminalSound) {
  const auto& [situation, signal_case] = GetParam();
  TerminalSession session(situation.program);
  ASSERT_TRUE(situation.reach(session));
  // The program holds the terminal in raw mode, so the comparisons below are no formality.
  ASSERT_TRUE(raw(session)) << describe_terminal_settings(session.terminal_settings());
  const Screen before = rows_of(session);
  const std::pair<int, int> cursor = session.cursor();

  switch (signal_case.event) {
    case Event::terminate:
      session.send_signal(SIGTERM);
      break;
    case Event::hang_up:
      session.send_signal(SIGHUP);
      break;
    case Event::memory_fault:
      session.send_signal(SIGSEGV);
      break;
    case Event::stop_and_continue:
      session.send_signal(SIGTSTP);
      ASSERT_TRUE(session.wait_for_stop()) << session.screen_dump();
      EXPECT_TRUE(settings_equal(session.initial_settings(), session.terminal_settings()))
          << "while stopped";
      session.feed_emulator(scribble);
      session.send_signal(SIGCONT);
      EXPECT_TRUE(session.wait_until([&](const TerminalSession& s) {
        return raw(s) && shows_again(s, before, cursor, 25);
      })) << "no repaint after the stop\n"
          << session.screen_dump();
      break;
    case Event::resize:
      // Every situation has its cursor above row 25, so 24 rows show the model's rows 1 to 24.
      session.feed_emulator("\x1b[2J");
      session.resize(80, 24);
      EXPECT_TRUE(session.wait_until([&](const TerminalSession& s) {
        return shows_again(s, before, cursor, 24);
      })) << "no repaint on 24 rows\n"
          << session.screen_dump();
      session.feed_emulator("\x1b[2J");
      session.resize(80, 25);
      EXPECT_TRUE(session.wait_until([&](const TerminalSession& s) {
        return shows_again(s, before, cursor, 25);
      })) << "no repaint on 25 rows\n"
          << session.screen_dump();
      break;
  }

  if (signal_case.exit_code != 0) {
    EXPECT_TRUE(session.exits_with(signal_case.exit_code));
    EXPECT_EQ(session.standard_output(), "");
  } else {
    EXPECT_TRUE(situation.go_on(session));
  }
  EXPECT_TRUE(settings_equal(session.initial_settings(), session.terminal_settings()));
}

INSTANTIATE_TEST_SUITE_P(AtEveryWait, ProgramSignals,
                         ::testing::Combine(::testing::ValuesIn(situations),
                                            ::testing::ValuesIn(signal_cases)),
                         [](const auto& test) {
                           return std::string(std::get<0>(test.param).name) + "_" +
                                  std::get<1>(test.param).name;
                         });

}  // namespace
}  // namespace numdemo::testing
