// real6_eval as a script sees it: lines in, one answer line out for each, and the exit code.
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <utility>
#include <vector>

#include "tools/real6_eval_runner.hpp"

namespace {

using numdemo::testing::real6_eval_path;
using numdemo::testing::run_real6_eval;
using numdemo::testing::ToolRun;

// Rows are matched by position: the answer at index i belongs to the line at index i, so the
// table's order is the order of the input.
struct Exchange {
  const char* line;
  const char* answer;  // exact answer; for a bad line only its start, "bad input:"
};

// A row whose answer equals this text is checked by its start only; any other answer must match in
// full.
constexpr const char* bad = "bad input:";

// Every command, the three errors, and bad lines between good ones: each bad line is answered
// and the next line still is.
const Exchange exchanges[] = {
    {"div 810000000000 830000000000", "7F0000000000"},
    {"add 810000000000 5A0000000000", "810100000000"},
    {"add 810000000000 590000000040", "810000000000"},
    {"sub 7ecdcccccc4c 7dcdcccccc4c", "7DCDCCCCCC4C"},
    {"mul 890000008000 7DCDCCCCCC4C", "85999999994D"},
    {"mul 7DCDCCCCCC4C 890000008000", "85999999994D"},
    {"div 810000000000 000000000000", "error 200"},
    {"div 000000000000 000000000000", "error 200"},
    {"mul FFFFFFFFFF7F 820000000000", "error 205"},
    {"add FFFFFFFFFF7F FFFFFFFFFF7F", "error 205"},
    {"div 010000000000 820000000000", "000000000000"},
    {"sqr 8200000000C0", "840000000010"},
    {"sqrt 820000000000", "81FA33F30435"},
    {"sqrt 810000000080", "error 207"},
    {"exp 810000000000", "82A35854F82D"},
    {"exp 8600000000C8", "38ECA3EA2B69"},
    {"exp 870000000048", "error 205"},
    {"abs 8600000000C8", "860000000048"},
    {"int -50", "8600000000C8"},
    {"int +7", "830000000060"},
    {"int 0", "000000000000"},
    {"int 2147483647", "9F00FEFFFF7F"},
    {"int -2147483648", "A00000000080"},
    {"cmp 8600000000C8 000000000000", "-1"},
    {"cmp 000000000000 00FFFFFFFFFF", "0"},
    {"cmp 810000000000 800000000000", "1"},
    {"sci 8221A2DA0F49 14", "\" 3.1415927E+00\""},
    {"sci 8221A2DA0F49 9", "\" 3.14E+00\""},
    {"sci 8600000000C8 14", "\"-5.0000000E+01\""},
    {"sci 7DCDCCCCCC4C -32768", "\" 1.0E-01\""},
    {"fix 8221A2DA0F49 9", "\"3.141592654\""},
    {"fix 800000000000 0", "\"1\""},
    {"parse 2E35", "800000000000 0"},
    {"parse 302E31", "7DCDCCCCCC4C 0"},
    {"parse", "000000000000 1"},
    {"parse 616263", "000000000000 1"},
    {"parse 3165", "000000000000 3"},
    {"  \tint\t1  ", "810000000000"},
    {"int 1\r", "810000000000"},
    {"", bad},
    {"   ", bad},
    {"frobnicate 810000000000", bad},
    {"ADD 810000000000 810000000000", bad},
    {"add 810000000000", bad},
    {"add 810000000000 810000000000 810000000000", bad},
    {"sqrt", bad},
    {"sqrt 8100000000", bad},
    {"sqrt 8100000000000", bad},
    {"sqrt 81000000000G", bad},
    {"int 2147483648", bad},
    {"int -2147483649", bad},
    {"int 99999999999999999999999", bad},
    {"int 12x", bad},
    {"int -", bad},
    {"int", bad},
    {"sci 810000000000", bad},
    {"sci 810000000000 32768", bad},
    {"fix 810000000000 -1", bad},
    {"fix 810000000000 1.5", bad},
    {"parse 3", bad},
    {"parse ZZ", bad},
    {"parse 31 32", bad},
    {"int 2", "820000000000"},
};

// The whole table goes through one run of the tool. Its last line, "int 2", is good, yet the exit
// code is 1: a bad line counts however many good ones follow.
TEST(Real6Eval, AnswersEachLineAndEndsWithOneWhenALineWasBad) {
  std::string input;
  // Each entry gets its LF here, so "int 1\r" arrives with a CR LF ending and "" as an empty line,
  // which is owed an answer too.
  for (const auto& exchange : exchanges) input += std::string(exchange.line) + "\n";
  const ToolRun run = run_real6_eval(input);
  EXPECT_EQ(run.exit_code, 1);
  // The loop below indexes the table by the number of answers, so a different count has to stop
  // the test here.
  ASSERT_EQ(run.lines.size(), std::size(exchanges));
  for (std::size_t i = 0; i < run.lines.size(); ++i) {
    const std::string expected = exchanges[i].answer;
    SCOPED_TRACE("input line: " + std::string(exchanges[i].line));
    if (expected == bad) {
      // rfind with position 0 can match only at the start: it gives 0 if the line begins with the
      // text and npos otherwise.
      EXPECT_EQ(run.lines[i].rfind(bad, 0), 0u) << run.lines[i];
      EXPECT_GT(run.lines[i].size(), expected.size()) << "a bad line gives its reason";
    } else {
      EXPECT_EQ(run.lines[i], expected);
    }
  }
}

// A run-time error such as 200, or a text that parse stops in, is a valid answer and leaves the
// exit code at 0.
TEST(Real6Eval, EndsWithZeroWhenEveryLineWasGood) {
  const ToolRun run =
      run_real6_eval("int 3\ndiv 810000000000 000000000000\nparse\nint 4");  // no final LF
  EXPECT_EQ(run.exit_code, 0);
  // 3 is 1.5 * 2: the first byte 82 is one above the 81 of 1.0, which gives the factor 2, and the
  // 40 in the last byte adds the half.
  EXPECT_EQ(run.lines, (std::vector<std::string>{"820000000040", "error 200", "000000000000 1",
                                                 "830000000000"}));
  // Without input there is no answer at all, not even a bad one for an empty line.
  const ToolRun empty = run_real6_eval("");
  EXPECT_EQ(empty.exit_code, 0);
  EXPECT_TRUE(empty.lines.empty());
}

// Two hex digits make one byte, so 510 digits are the longest text taken and 512 are one byte too
// many. For the longest, only that it is not refused is checked, not its value.
TEST(Real6Eval, RejectsATextOfMoreThan255Bytes) {
  const ToolRun longest = run_real6_eval("parse " + std::string(2 * 255, '3') + "\n");
  ASSERT_EQ(longest.lines.size(), 1u);
  EXPECT_EQ(longest.lines[0].rfind(bad, 0), std::string::npos) << longest.lines[0];
  const ToolRun too_long = run_real6_eval("parse " + std::string(2 * 256, '3') + "\n");
  ASSERT_EQ(too_long.lines.size(), 1u);
  EXPECT_EQ(too_long.lines[0].rfind(bad, 0), 0u) << too_long.lines[0];
  EXPECT_EQ(too_long.exit_code, 1);
}

// A bad line's reason echoes its word in ASCII, as a refused argument is shown: NUL, ESC,
// bytes above 0x7E and a lone CR as \xHH, a backslash and a quote escaped, a long word cut.
TEST(Real6Eval, EchoesTheWordsOfABadLineEscaped) {
  using namespace std::string_literals;
  // The s suffix keeps the bytes after a NUL, which a plain char pointer would lose. Literals are
  // split after \x00 and \x9b because the next character, b or 2, is itself a hex digit and would
  // be read into the escape.
  const std::pair<std::string, std::string> cases[] = {
      {"fr\x00"
       "b\xff"s,
       "bad input: unknown command: fr\\x00b\\xFF"},
      {"\x1b]0;title\x07"s, "bad input: unknown command: \\x1B]0;title\\x07"},
      {"sqrt =1\r5"s, "bad input: not a decimal number: =1\\x0D5 (parse_real stops at position 2)"},
      {"int 1\xc3\xa4"s, "bad input: not a 32-bit integer: 1\\xC3\\xA4"},
      {"quad it's\\ 1"s, "bad input: unknown rule: it\\'s\\\\"},
      {"series fast\x9b"
       "2J =1"s,
       "bad input: unknown variant: fast\\x9B2J"},
      {"parse 3\x01"s, "bad input: not hex digits: 3\\x01"},
      {"sqrt " + std::string(100, 'a'),
       "bad input: not 12 hex digits: " + std::string(80, 'a') + "..."},
  };
  std::string input;
  for (const auto& [line, answer] : cases) input += line + "\n";
  const ToolRun run = run_real6_eval(input);
  ASSERT_EQ(run.lines.size(), std::size(cases));
  for (std::size_t i = 0; i < run.lines.size(); ++i) {
    EXPECT_EQ(run.lines[i], cases[i].second);
    for (const char c : run.lines[i]) {
      // Where char is signed, bytes from 0x80 up are negative and fail the lower bound; where it
      // is unsigned, they fail the upper one.
      EXPECT_TRUE(c >= 0x20 && c <= 0x7E) << "byte " << int(c) << " in " << run.lines[i];
    }
  }
}

// Reads one line from fd, waiting at most a generous deadline in all: an answer that was not
// flushed never comes while the input stays open.
std::string read_answer(int fd) {
  std::string line;
  for (;;) {
    pollfd ready{fd, POLLIN, 0};
    // The wait of 20000 ms is for one byte and starts anew with the next. What has arrived so far
    // stays in front of the marker, so a failure shows how far the answer got.
    if (poll(&ready, 1, 20000) <= 0) return line + "<no answer>";
    char c;
    // Reading single bytes leaves everything after the LF in the pipe for the next call.
    if (read(fd, &c, 1) != 1) return line + "<end of output>";
    if (c == '\n') return line;
    line += c;
  }
}

TEST(Real6Eval, AnswersEachLineBeforeTheNextArrives) {
  int to_tool[2];
  int from_tool[2];
  ASSERT_EQ(pipe(to_tool), 0);
  ASSERT_EQ(pipe(from_tool), 0);
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    dup2(to_tool[0], 0);
    dup2(from_tool[1], 1);
    // If the child kept this write end, the tool would hold its own input open and never see it
    // end.
    close(to_tool[1]);
    close(from_tool[0]);
    execl(real6_eval_path.c_str(), real6_eval_path.c_str(), static_cast<char*>(nullptr));
    // Reached only if execl fails. _exit ends the child without running the test program's exit
    // handlers, and 127 differs from the 1 expected below.
    _exit(127);
  }
  close(to_tool[0]);
  // With the parent's copy of the write end open, the last read_answer would run into its timeout
  // instead of the end of output.
  close(from_tool[1]);
  const auto send = [&](const std::string& line) {
    return write(to_tool[1], line.data(), line.size()) == static_cast<ssize_t>(line.size());
  };
  EXPECT_TRUE(send("int 1\n"));
  EXPECT_EQ(read_answer(from_tool[0]), "810000000000");
  EXPECT_TRUE(send("bogus\n"));
  EXPECT_EQ(read_answer(from_tool[0]).rfind(bad, 0), 0u);
  EXPECT_TRUE(send("sqrt 830000000000\n"));
  EXPECT_EQ(read_answer(from_tool[0]), "820000000000");
  // This closes the last write end of the tool's input, which is how the tool learns that no more
  // lines come.
  close(to_tool[1]);
  // The bare marker also shows that nothing was written after the third answer.
  EXPECT_EQ(read_answer(from_tool[0]), "<end of output>");
  close(from_tool[0]);
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  // WEXITSTATUS has a meaning only for a child that exited by itself, not for one ended by a
  // signal.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
}

}  // namespace
