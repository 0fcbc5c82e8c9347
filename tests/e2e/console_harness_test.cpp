// The pseudo-terminal harness itself, run against the shell: the console tests rely on it to
// show what a program really put on the terminal and how it really ended.
#include <signal.h>
#include <sys/wait.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "support/detached_run.hpp"
#include "support/terminal_session.hpp"

namespace numdemo::testing {
namespace {

// Options for a session that runs /bin/sh on the script. Standard output stays on the terminal, so
// what the script prints reaches the emulator; a test that wants it apart sets the pipe itself.
SessionOptions shell(std::string script) {
  SessionOptions options;
  options.arguments = {"-c", std::move(script)};
  options.stdout_to_pipe = false;
  return options;
}

// The backslashes are doubled so that the shell's printf, not the compiler, turns the escapes into
// bytes. The final read keeps the shell alive until the test types a line end.
TEST(TerminalHarness, ShowsWhatTheProgramWritesWithCursorAndBell) {
  TerminalSession session("/bin/sh",
                          shell("printf '\\033[2J\\033[3;5Habc\\007\\342\\224\\202\\n\\rx'; "
                                "read line"));
  EXPECT_TRUE(session.shows_row(3, "    abc│"));
  EXPECT_TRUE(session.shows_row(4, "x"));
  EXPECT_TRUE(session.shows_cursor(2, 4));
  EXPECT_EQ(session.bells(), 1);
  EXPECT_TRUE(session.cursor_visible());
  session.type("\n");
  EXPECT_TRUE(session.exits_with(0));
}

TEST(TerminalHarness, FollowsTheCursorsVisibility) {
  TerminalSession session("/bin/sh", shell("printf '\\033[?25l'; read line; printf '\\033[?25h'"));
  // The shell runs alongside the test, so the state is waited for rather than read once.
  EXPECT_TRUE(session.wait_until([](const TerminalSession& s) { return !s.cursor_visible(); }));
  session.type("\n");
  EXPECT_TRUE(session.exits_with(0));
  EXPECT_TRUE(session.cursor_visible());
}

TEST(TerminalHarness, AnswersTheCursorPositionQuery) {
  // The shell reads the emulator's report (ESC [ row ; column R) from the terminal in raw mode.
  TerminalSession session("/bin/sh",
                          shell("stty raw -echo; printf '\\033[7;9H\\033[6n'; "
                                "answer=$(dd bs=1 count=6 2>/dev/null | od -An -c | tr -d ' '); "
                                "stty sane; printf '\\r\\n[%s]' \"$answer\"; read line"));
  // The report for row 7, column 9 is six bytes long, which is the count dd reads; od shows its
  // ESC as 033. The answer is printed one row below the queried position, in row 8.
  EXPECT_TRUE(session.shows_row(8, "[033[7;9R]"));
  session.type("\n");
  EXPECT_TRUE(session.exits_with(0));
}

TEST(TerminalHarness, SeparatesStandardStreamsAndStdinFromTheTerminal) {
  SessionOptions options =
      shell("echo out; echo err >&2; echo screen >/dev/tty; cat; read line </dev/tty");
  // With its input from /dev/null cat ends at once. Reading from the terminal, it would wait and
  // take the line meant for the last read.
  options.stdin_from_dev_null = true;
  options.stdout_to_pipe = true;
  TerminalSession session("/bin/sh", options);
  EXPECT_TRUE(session.shows_row(1, "screen"));
  session.type("\n");
  EXPECT_TRUE(session.exits_with(0));
  // A plain "\n" without "\r" shows that the text did not pass through the terminal's output
  // processing.
  EXPECT_EQ(session.standard_output(), "out\n");
  EXPECT_EQ(session.standard_error(), "err\n");
  EXPECT_EQ(session.row(2), "");
}

TEST(TerminalHarness, ReportsExitCodesAndSignals) {
  {
    TerminalSession session("/bin/sh", shell("exit 106"));
    EXPECT_TRUE(session.exits_with(106));
  }
  {
    // exec puts sleep in the shell's place, so the signal reaches the process the session watches.
    // Waiting for "ready" makes sure the script has started.
    TerminalSession session("/bin/sh", shell("echo ready; exec sleep 60"));
    ASSERT_TRUE(session.shows_row(1, "ready"));
    session.send_signal(SIGTERM);
    EXPECT_TRUE(session.exits_with(128 + SIGTERM));
  }
}

TEST(TerminalHarness, RunsTheProgramAsAForegroundJobThatCanBeStopped) {
  // SIGTSTP's default action is dropped in an orphaned process group, so stopping works only
  // when the program runs as a job of the session, as under a shell.
  TerminalSession session("/bin/sh", shell("echo ready; exec sleep 60"));
  ASSERT_TRUE(session.shows_row(1, "ready"));
  session.send_signal(SIGTSTP);
  EXPECT_TRUE(session.wait_for_stop()) << session.screen_dump();
  session.send_signal(SIGCONT);
  EXPECT_TRUE(session.wait_until([](const TerminalSession& s) { return s.running(); }));
}

TEST(TerminalHarness, ResizeReachesTheProgramAsSigwinch) {
  TerminalSession session(
      "/bin/sh", shell("trap 'stty size; exit 0' WINCH; echo ready; while :; do read x; done"));
  ASSERT_TRUE(session.shows_row(1, "ready"));
  // resize takes columns first, while stty size prints rows first, hence "30 100". Only the trap
  // leaves the script's endless loop, so exit code 0 also proves that the signal arrived.
  session.resize(100, 30);
  EXPECT_TRUE(session.shows_text("30 100"));
  EXPECT_TRUE(session.exits_with(0));
}

TEST(TerminalHarness, KeepsTheSettingsReadableAfterTheEnd) {
  TerminalSession session("/bin/sh", shell("stty -icanon -echo"));
  EXPECT_TRUE(session.exits_with(0));
  termios after = session.terminal_settings();
  EXPECT_NE(session.initial_settings().c_lflag & ICANON, 0u);
  EXPECT_EQ(after.c_lflag & (ICANON | ECHO), 0u) << describe_terminal_settings(after);
  // Shows that settings_equal does notice a difference, without which the tests that expect equal
  // settings would mean little.
  EXPECT_FALSE(settings_equal(session.initial_settings(), after));
}

// Opening /dev/tty fails without a controlling terminal. The attempt is made in a subshell,
// because a failed redirection on the special built-in ":" may end the shell that runs it.
TEST(TerminalHarness, RunsAProgramWithoutAControllingTerminal) {
  DetachedResult result = run_without_terminal(
      "/bin/sh", {"-c",
                  "if (: </dev/tty) 2>/dev/null; then echo tty; else echo none >&2; fi; "
                  "exit 3"});
  EXPECT_EQ(result.exit_code, 3);
  EXPECT_EQ(result.standard_output, "");
  EXPECT_EQ(result.standard_error, "none\n");
}

TEST(TerminalHarness, RecognisesTheRunTimeErrorMessageExactly) {
  EXPECT_TRUE(is_run_time_error_message("Runtime error 106 at 0000:1A2F.\r\n", 106));
  EXPECT_TRUE(is_run_time_error_message("Runtime error 007 at FFFF:0000.\r\n", 7));
  // Each text breaks one part of the format: lower-case hex digits, a missing carriage return, a
  // missing colon, another error number, text after the end, and no text at all.
  for (const char* wrong :
       {"Runtime error 106 at 0000:1a2f.\r\n", "Runtime error 106 at 0000:1A2F.\n",
        "Runtime error 106 at 00001A2F.\r\n", "Runtime error 200 at 0000:1A2F.\r\n",
        "Runtime error 106 at 0000:1A2F.\r\nmore", ""}) {
    EXPECT_FALSE(is_run_time_error_message(wrong, 106)) << wrong;
  }
}

TEST(TerminalHarness, LeavesNoChildAndNoDescriptorBehind) {
  // Listing the directory opens a descriptor of its own, but both counts include it, so it cancels
  // out.
  auto open_descriptors = [] {
    auto entries = std::filesystem::directory_iterator("/proc/self/fd");
    return std::distance(begin(entries), end(entries));
  };
  auto before = open_descriptors();
  {
    TerminalSession stopped("/bin/sh", shell("echo ready; exec sleep 60"));
    ASSERT_TRUE(stopped.shows_row(1, "ready"));
    // The session is left stopped on purpose: its destructor has to get rid of a child that cannot
    // act on its own.
    stopped.send_signal(SIGSTOP);
    ASSERT_TRUE(stopped.wait_for_stop());
    TerminalSession ended("/bin/sh", shell("exit 0"));
    ASSERT_TRUE(ended.exits_with(0));
  }
  // Both sessions have been destroyed at the end of the block above, so the count must be back
  // where it was.
  EXPECT_EQ(open_descriptors(), before);
  errno = 0;
  // With WNOHANG, waitpid would return 0 for a child still running and its process id for one not
  // yet reaped. Only a process with no children gets -1 and ECHILD; errno is cleared first so that
  // an old value cannot pass for it.
  EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
  EXPECT_EQ(errno, ECHILD);
}

}  // namespace
}  // namespace numdemo::testing
