// The gtest forms of TerminalSession's waits: each waits as its plain form does and, when the
// screen does not come, says what it shows instead and dumps the whole screen.
#include "support/terminal_session.hpp"

namespace numdemo::testing {

::testing::AssertionResult TerminalSession::shows_row(int number, std::string_view text,
                                                      std::chrono::milliseconds deadline) {
  // The wait alone decides the result. The row and the dump are read only after it has given up,
  // so a passing check builds no message and a failing one shows the screen as it stands then.
  if (wait_for_row(number, text, deadline)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "row " << number << " is not \"" << text << "\" but \"" << row(number) << "\"\n"
         << screen_dump();
}

::testing::AssertionResult TerminalSession::shows_text(std::string_view text,
                                                       std::chrono::milliseconds deadline) {
  if (wait_for_text(text, deadline)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "\"" << text << "\" is nowhere on the screen\n"
                                       << screen_dump();
}

::testing::AssertionResult TerminalSession::shows_cursor(int column, int row,
                                                         std::chrono::milliseconds deadline) {
  if (wait_for_cursor(column, row, deadline)) return ::testing::AssertionSuccess();
  // The pair holds the column first, then the row. Both are int, so a swap would still compile and
  // only make the message wrong.
  auto [at_column, at_row] = cursor();
  return ::testing::AssertionFailure()
         << "the cursor is at column " << at_column << ", row " << at_row << ", not at column "
         << column << ", row " << row << "\n"
         << screen_dump();
}

::testing::AssertionResult TerminalSession::exits_with(int code,
                                                       std::chrono::milliseconds deadline) {
  std::optional<int> ended = wait_for_exit(deadline);
  // An empty optional never equals an int, so a program still running at the deadline fails here
  // even when the expected code is 0.
  if (ended == code) return ::testing::AssertionSuccess();
  auto failure = ::testing::AssertionFailure();
  // Only an optional with a value may be dereferenced, so the two outcomes need messages of their
  // own.
  if (ended) {
    failure << "the program ended with " << *ended << ", not " << code << "\n";
  } else {
    failure << "the program still runs; expected its end with " << code << "\n";
  }
  return failure << screen_dump();
}

}  // namespace numdemo::testing
