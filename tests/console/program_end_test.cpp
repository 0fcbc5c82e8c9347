// end_program and stop_with_error: what reaches the display, the standard output and the exit
// code, with and without a started console.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "console_fixture.hpp"
#include "numdemo/console.hpp"
#include "numdemo/run_time_error.hpp"

namespace console_test {
namespace {

using namespace numdemo;

TEST(EndProgram, ShowsHandsBackAndEndsWithTheCode) {
  nt::MemoryPlatform platform;
  bool went_on = false;
  const int exit_code = nt::run_on(platform, [&] {
    clear_screen();
    write_text("bye");
    end_program(3);
    // Reached only if end_program returned to its caller.
    went_on = true;
  });
  EXPECT_EQ(exit_code, 3);
  EXPECT_FALSE(went_on);
  EXPECT_TRUE(platform.shows_row(1, "bye"));
  EXPECT_EQ(platform.standard_output(), "");
  const std::vector<std::string>& events = platform.events();
  // This has to be an ASSERT, since end() - 3 on a shorter vector would be undefined.
  ASSERT_GE(events.size(), 3u);
  // The text must be shown before the display is handed back, and the process ends last. Comparing
  // only the tail leaves the number of earlier events open.
  EXPECT_EQ(std::vector<std::string>(events.end() - 3, events.end()),
            (std::vector<std::string>{"show", "hand_back", "end 3"}));
}

TEST(EndProgram, TheNormalEndOfTheBodyIsExitCodeZero) {
  nt::MemoryPlatform platform;
  EXPECT_EQ(nt::run_on(platform, [] { clear_screen(); }), 0);
  EXPECT_TRUE(platform.handed_back());
}

struct ErrorMessage {
  // Appears in the message as three decimal digits, padded with zeros, and unpadded as the exit
  // code.
  std::uint8_t error;
  // The upper 16 bits stand before the colon and the lower 16 after it, each as four hexadecimal
  // digits: 0x00C0FFEE gives 00C0:FFEE.
  std::uint32_t place;
  const char* message;
};

const ErrorMessage error_messages[] = {
    {106, 0x0001ABCD, "Runtime error 106 at 0001:ABCD.\r\n"},
    {5, 0x00000000, "Runtime error 005 at 0000:0000.\r\n"},
    {42, 0x12345678, "Runtime error 042 at 1234:5678.\r\n"},
    {255, 0xFFFF000A, "Runtime error 255 at FFFF:000A.\r\n"},
    {200, 0x00C0FFEE, "Runtime error 200 at 00C0:FFEE.\r\n"},
};

TEST(StopWithError, WritesTheMessageAfterHandingBackAndExitsWithTheNumber) {
  for (const ErrorMessage& c : error_messages) {
    nt::MemoryPlatform platform;
    console_start(platform);
    clear_screen();
    go_to_xy(1, 3);
    write_text("last output");
    EXPECT_EQ(exit_code_of([&] { stop_with_error(c.error, c.place); }), c.error);
    EXPECT_EQ(platform.standard_output(), c.message);
    EXPECT_TRUE(platform.shows_row(3, "last output"));
    const std::vector<std::string>& events = platform.events();
    ASSERT_GE(events.size(), 4u);
    // The message comes after hand_back, so it goes to the standard output once the console has
    // given up the display.
    EXPECT_EQ(std::vector<std::string>(events.end() - 4, events.end()),
              (std::vector<std::string>{"show", "hand_back", "standard_output",
                                        "end " + std::to_string(c.error)}));
    // The platform lives only for this pass of the loop, so the console is reset before it is
    // destroyed.
    console_reset();
  }
}

TEST(StopWithError, ARunTimeErrorInTheBodyStopsTheProgram) {
  nt::MemoryPlatform platform;
  const int exit_code = nt::run_on(platform, [] {
    clear_screen();
    write_text("x = ");
    // run_on turns the exception into the same ending as stop_with_error, with the error number as
    // exit code.
    throw RunTimeError(error_division_by_zero, 0x00020010);
  });
  EXPECT_EQ(exit_code, 200);
  EXPECT_EQ(platform.standard_output(), "Runtime error 200 at 0002:0010.\r\n");
  // The row is compared without the trailing blank of "x = ".
  EXPECT_TRUE(platform.shows_row(1, "x ="));
}

// Runs stop_with_error in a child process without a console and returns its exit status and
// what it wrote to file descriptor 1.
std::pair<int, std::string> stop_before_console_start(std::uint8_t error, std::uint32_t place) {
  int pipe_fds[2];
  if (pipe(pipe_fds) != 0) return {-1, "pipe failed"};
  // Without a platform that throws ProgramExit, the call ends the real process, so a child has to
  // make it.
  const pid_t child = fork();
  if (child == 0) {
    dup2(pipe_fds[1], 1);
    close(pipe_fds[0]);
    close(pipe_fds[1]);
    // The child inherits a copy of the parent's memory, including any console state, and this puts
    // it back to not started.
    console_reset();
    stop_with_error(error, place);
  }
  // As long as the parent held a write end, read would not report the end of the output and the
  // loop would hang.
  close(pipe_fds[1]);
  std::string output;
  char buffer[256];
  ssize_t n;
  while ((n = read(pipe_fds[0], buffer, sizeof buffer)) > 0) {
    output.append(buffer, static_cast<std::size_t>(n));
  }
  close(pipe_fds[0]);
  int status = 0;
  // Waiting comes after the pipe is drained, so the child cannot block on a full pipe while the
  // parent waits for it.
  waitpid(child, &status, 0);
  // Exit codes are 0 to 255, so -1 cannot be mistaken for one when a signal ended the child.
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

TEST(StopWithError, WorksBeforeTheConsoleHasStarted) {
  const auto [exit_code, output] = stop_before_console_start(207, 0x00120034);
  EXPECT_EQ(exit_code, 207);
  EXPECT_EQ(output, "Runtime error 207 at 0012:0034.\r\n");
}

}  // namespace
}  // namespace console_test
