// scripted_session: plays one realistic session of a program in a pseudo-terminal and exits
// with the program's exit code, so that the program can run under a checker (a memory checker,
// say) that slows it down by a large factor.
//
//   scripted_session exp_series|integration COMMAND [ARGUMENT...]
//
// COMMAND runs as the terminal's foreground job; the session's keys go to it, each only once
// the screen shows that the program waits for it. A step that does not appear within a
// generous deadline ends the driver with exit code 2 and the screen on standard error.
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>
#include <vector>

#include "session_steps.hpp"

namespace numdemo::soak {
namespace {

using namespace std::chrono_literals;

constexpr std::chrono::milliseconds step_deadline = 30s;
constexpr int session_failed = 2;

bool contains(const std::string& text, const char* part) {
  return text.find(part) != std::string::npos;
}

// A table row whose values are all written: the count of terms ends it in columns 66 to 70.
bool filled_table_row(const TerminalSession& s, int row) {
  const std::string text = s.row(row);
  return text.size() >= 66 && text.back() >= '0' && text.back() <= '9';
}

void await_menu(TerminalSession& s) {
  await(
      s, "menu",
      [](const TerminalSession& t) {
        return contains(t.row(7), "D E M O P R O G R A M M") && t.cursor() == std::pair(39, 18);
      },
      step_deadline);
}

// Types entries into the table, one by one, from the first row on; each must fill its row.
void enter_rows(TerminalSession& s, std::initializer_list<const char*> entries) {
  int row = 8;
  for (const char* entry : entries) {
    s.type(std::string(entry) + "\r");
    await(
        s, std::string("row for ") + entry,
        [row](const TerminalSession& t) {
          return filled_table_row(t, row) && t.cursor() == std::pair(3, row + 1);
        },
        step_deadline);
    ++row;
  }
}

void play_exp_series(TerminalSession& s) {
  await_menu(s);
  s.type("I");
  await(
      s, "unstable table",
      [](const TerminalSession& t) {
        return contains(t.row(1), "unstabile Version") && t.cursor() == std::pair(3, 8);
      },
      step_deadline);
  enter_rows(s, {"1", "-10"});
  // Rejected: wiped, the bell, and read again on the same row.
  s.type("abc\r");
  await(
      s, "bell for a rejected entry",
      [](const TerminalSession& t) { return t.bells() == 1 && t.cursor() == std::pair(3, 10); },
      step_deadline);
  s.type("-50\r");
  await(
      s, "row for -50",
      [](const TerminalSession& t) {
        return filled_table_row(t, 10) && t.cursor() == std::pair(3, 11);
      },
      step_deadline);
  s.type("\r");
  await_menu(s);

  s.type("S");
  await(
      s, "stable table",
      [](const TerminalSession& t) {
        return t.row(1).ends_with("- stabile Version") && t.cursor() == std::pair(3, 8);
      },
      step_deadline);
  enter_rows(s, {"80", "0.5", "-33.3"});
  s.type("\r");
  await_menu(s);
  s.type("\x1b");
}

const char* const question = "Wollen Sie eine weitere Berechnung durchführen ? (j/n)";

void await_prompt(TerminalSession& s) {
  await(
      s, "prompt for n",
      [](const TerminalSession& t) {
        const std::string prompt = t.row(12);
        return contains(prompt, "Anzahl der Teilintervalle n") && t.row(17).empty() &&
               t.cursor() == std::pair(static_cast<int>(prompt.size()) + 2, 12);
      },
      step_deadline);
}

void calculate(TerminalSession& s, const char* n) {
  s.type(std::string(n) + "\r");
  await(
      s, std::string("results for n = ") + n,
      [](const TerminalSession& t) {
        const auto [column, row] = t.cursor();
        const std::string result_f = t.row(17);
        return column == 55 && (row == 21 || row == 22) && t.row(row) == question &&
               contains(result_f, "Funktion f(x) = ") && result_f.back() >= '0' &&
               result_f.back() <= '9';
      },
      step_deadline);
}

void play_integration(TerminalSession& s) {
  await_prompt(s);
  calculate(s, "10");
  s.type("j");
  await_prompt(s);
  calculate(s, "100");
  s.type("n");
}

int play(const std::string& session_name, const std::string& command,
         std::vector<std::string> arguments) {
  numdemo::testing::SessionOptions options;
  options.arguments = std::move(arguments);
  TerminalSession session(command, options);
  if (session_name == "exp_series") {
    play_exp_series(session);
  } else {
    play_integration(session);
  }
  const std::optional<int> ended = session.wait_for_exit(step_deadline);
  if (!ended) throw SessionFailure("the program did not end\n" + session.screen_dump());
  if (const std::string output = session.standard_output(); !output.empty()) {
    std::fprintf(stderr, "standard output: %s\n", output.c_str());
  }
  return *ended;
}

}  // namespace
}  // namespace numdemo::soak

int main(int argc, char** argv) {
  if (argc < 3 ||
      (std::strcmp(argv[1], "exp_series") != 0 && std::strcmp(argv[1], "integration") != 0)) {
    std::fprintf(stderr, "usage: %s exp_series|integration COMMAND [ARGUMENT...]\n", argv[0]);
    return numdemo::soak::session_failed;
  }
  try {
    return numdemo::soak::play(argv[1], argv[2], std::vector<std::string>(argv + 3, argv + argc));
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "scripted_session: %s\n", failure.what());
    return numdemo::soak::session_failed;
  }
}
