// The examples of the Markdown documents, read as a reader sees them: every fenced block, and
// what the HTML comment on the line before it (which a rendered page does not show) says of it.
//
//   ```sh                     a shell example: each line "$ COMMAND" is run, and the lines up
//   $ COMMAND                 to the next "$ " or the fence are what it writes; a line "..."
//   OUTPUT                    stands for any number of lines
//   ```
//
//   <!-- screen: PROGRAM; on "TEXT" type "KEYS"; ... -->
//   ```                       a screen: the program is started, each KEYS typed once TEXT shows
//   ROWS                      (escapes \r, \e, \\, \", \xHH), and then the screen shows ROWS:
//   ```                       from row 1 on, or the rows each line numbers as "NN|TEXT"
//
//   <!-- not run: REASON -->  a block that cannot run here (an install, sudo, a key), and why
//
// Every other block is an example that is neither run nor marked.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace numdemo::testing {

struct FencedBlock {
  std::string document;   // as named to the reader in a failure
  int line = 0;           // of the opening fence, from 1
  std::string info;       // the fence's info string: "sh", or empty
  std::string directive;  // the comment's text on the line before the fence, empty without one
  std::vector<std::string> lines;
};

std::vector<FencedBlock> fenced_blocks(const std::string& text, const std::string& document);

struct ShellCommand {
  int line = 0;  // in the document
  std::string command;
  std::vector<std::string> expected;
};

struct ScreenExample {
  std::string program;
  std::vector<std::pair<std::string, std::string>> steps;  // the text to wait for, the keys
  std::map<int, std::string> rows;                         // row number, its text
};

enum class ExampleKind { shell, screen, not_run, unmarked };

// What the block is; a directive that cannot be read, a "not run" without its reason, or a
// shell block without a command leaves it unmarked.
ExampleKind kind_of(const FencedBlock& block);

// The commands of a shell example, each with its expected lines.
std::vector<ShellCommand> shell_commands(const FencedBlock& block);

// The screen example of a block whose directive is "screen: ...", or nothing when the
// directive cannot be read.
std::optional<ScreenExample> screen_example(const FencedBlock& block);

// Whether the lines are the expected ones, where an expected "..." matches any lines.
bool matches_expected(const std::vector<std::string>& expected,
                      const std::vector<std::string>& actual);

}  // namespace numdemo::testing
