// The examples of the README and of doc/ run, as Go's executable examples do: each shell
// example's commands write exactly the lines the document shows after them, each screen is the
// program's own after the keys its comment names, and every other block says why it cannot run
// here. A block that is neither run nor marked fails, by document and line.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

#include "documents/document_examples.hpp"
#include "support/detached_run.hpp"
#include "support/terminal_session.hpp"

namespace {

namespace fs = std::filesystem;
using numdemo::testing::ExampleKind;
using numdemo::testing::FencedBlock;
using numdemo::testing::TerminalSession;

std::string read_text(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// The README and every document in doc/, named as in the source tree.
std::vector<FencedBlock> every_block() {
  const fs::path source(NUMDEMO_SOURCE_DIR);
  std::vector<std::string> documents = {"README.md"};
  for (const auto& entry : fs::directory_iterator(source / "doc")) {
    if (entry.path().extension() == ".md")
      documents.push_back("doc/" + entry.path().filename().string());
  }
  std::sort(documents.begin() + 1, documents.end());
  std::vector<FencedBlock> blocks;
  for (const std::string& document : documents) {
    const std::string text = read_text(source / document);
    EXPECT_FALSE(text.empty()) << document;
    for (FencedBlock& block : numdemo::testing::fenced_blocks(text, document)) {
      blocks.push_back(std::move(block));
    }
  }
  return blocks;
}

std::string place(const FencedBlock& block) {
  return block.document + ":" + std::to_string(block.line);
}

TEST(DocumentExamples, EveryBlockIsRunOrSaysWhyNot) {
  std::map<ExampleKind, int> counts;
  for (const FencedBlock& block : every_block()) {
    const ExampleKind kind = numdemo::testing::kind_of(block);
    ++counts[kind];
    EXPECT_TRUE(kind != ExampleKind::unmarked)
        << place(block) << ": an example neither run nor marked: a shell example starts with "
        << "\"$ \", a screen or a block that cannot run here has its comment before the fence";
  }
  std::cout << "shell examples " << counts[ExampleKind::shell] << ", screens "
            << counts[ExampleKind::screen] << ", not run " << counts[ExampleKind::not_run] << "\n";
}

// Each command runs in a shell with a clean environment and a UTF-8 locale, in a folder whose
// build/ is this build, so that build/bin/real6_eval is the program just built.
TEST(DocumentExamples, ShellExamplesWriteWhatTheDocumentsShow) {
  const fs::path folder =
      fs::temp_directory_path() / ("document-examples-" + std::to_string(getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder);
  fs::create_directory_symlink(NUMDEMO_BUILD_DIR, folder / "build");
  int commands = 0;
  for (const FencedBlock& block : every_block()) {
    if (numdemo::testing::kind_of(block) != ExampleKind::shell) continue;
    for (const auto& command : numdemo::testing::shell_commands(block)) {
      SCOPED_TRACE(block.document + ":" + std::to_string(command.line) + ": $ " + command.command);
      ++commands;
      const auto result = numdemo::testing::run_without_terminal(
          "/usr/bin/env", {"-i", "-C", folder.string(), "LC_ALL=C.UTF-8", "PATH=/usr/bin:/bin",
                           "/bin/sh", "-c", command.command});
      EXPECT_EQ(result.exit_code, 0) << result.standard_error;
      EXPECT_EQ(result.standard_error, "");
      const std::vector<std::string> written = lines_of(result.standard_output);
      EXPECT_TRUE(numdemo::testing::matches_expected(command.expected, written))
          << "the document shows:\n"
          << joined(command.expected) << "the command wrote:\n"
          << result.standard_output;
    }
  }
  fs::remove_all(folder);
  std::cout << "shell commands run " << commands << "\n";
  EXPECT_GT(commands, 0) << "no shell example found";
}

TEST(DocumentExamples, ScreensAreTheProgramsOwn) {
  int screens = 0;
  for (const FencedBlock& block : every_block()) {
    if (numdemo::testing::kind_of(block) != ExampleKind::screen) continue;
    SCOPED_TRACE(place(block));
    ++screens;
    const auto example = numdemo::testing::screen_example(block);
    ASSERT_TRUE(example);
    TerminalSession session(example->program);
    for (const auto& [text, keys] : example->steps) {
      ASSERT_TRUE(session.shows_text(text));
      session.type(keys);
    }
    const bool shown = session.wait_until([&](const TerminalSession& s) {
      return std::all_of(example->rows.begin(), example->rows.end(),
                         [&](const auto& row) { return s.row(row.first) == row.second; });
    });
    EXPECT_TRUE(shown) << "the document shows:\n"
                       <<
        [&] {
          std::string text;
          for (const auto& [number, row] : example->rows)
            text += std::to_string(number) + "|" + row + "\n";
          return text;
        }() << "the program shows:\n"
                       << session.screen_dump();
  }
  EXPECT_GT(screens, 0) << "no screen example found";
}

// The reading of the blocks itself, on a small document of every kind.
TEST(DocumentExamples, ReadsEachKindOfBlock) {
  const std::string document =
      "Text\n"
      "```sh\n$ printf 'a\\n'\na\n$ true\n```\n"
      "<!-- not run: installs packages -->\n```sh\nsudo apt install numdemo\n```\n"
      "<!-- screen: exp_series; on \"<I>\" type \"i\"; on \"ENTER\" type \"1\\r\\e\\x1c\" -->\n"
      "```\n 1|Berechnung\n 3|Eingabe\n```\n"
      "```sh\nscripts/demo exp_series\n```\n"
      "<!-- not run: -->\n```sh\nrm -rf build\n```\n"
      "<!-- screen: exp_series; on \"<I>\" -->\n```\nrow\n```\n"
      "<!-- a comment -->\n```\nplain\n```\n"
      "```\nplain\n```\n"
      "  ```sh\n  $ echo indented\n  indented\n  ```\n";
  const auto blocks = numdemo::testing::fenced_blocks(document, "test.md");
  ASSERT_EQ(blocks.size(), 9u);
  const ExampleKind expected[] = {
      ExampleKind::shell,    ExampleKind::not_run,  ExampleKind::screen,
      ExampleKind::unmarked, ExampleKind::unmarked, ExampleKind::unmarked,
      ExampleKind::unmarked, ExampleKind::unmarked, ExampleKind::shell};
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    EXPECT_EQ(numdemo::testing::kind_of(blocks[i]), expected[i]) << place(blocks[i]);
  }

  const auto commands = numdemo::testing::shell_commands(blocks[0]);
  ASSERT_EQ(commands.size(), 2u);
  EXPECT_EQ(commands[0].line, 3);
  EXPECT_EQ(commands[0].command, "printf 'a\\n'");
  EXPECT_EQ(commands[0].expected, std::vector<std::string>{"a"});
  EXPECT_EQ(commands[1].expected, std::vector<std::string>{});
  EXPECT_EQ(numdemo::testing::shell_commands(blocks[8])[0].expected,
            std::vector<std::string>{"indented"});

  const auto screen = numdemo::testing::screen_example(blocks[2]);
  ASSERT_TRUE(screen);
  EXPECT_EQ(screen->program, "exp_series");
  const std::vector<std::pair<std::string, std::string>> steps = {{"<I>", "i"},
                                                                  {"ENTER", "1\r\x1b\x1c"}};
  EXPECT_EQ(screen->steps, steps);
  const std::map<int, std::string> rows = {{1, "Berechnung"}, {3, "Eingabe"}};
  EXPECT_EQ(screen->rows, rows);
}

TEST(DocumentExamples, ComparesOutputLineByLineWithEllipsis) {
  using lines = std::vector<std::string>;
  const struct {
    lines expected, actual;
    bool match;
  } cases[] = {
      {{"a", "b"}, {"a", "b"}, true},
      {{"a", "b"}, {"a", "b", "c"}, false},
      {{"a", "b"}, {"a"}, false},
      {{"a", "...", "z"}, {"a", "z"}, true},
      {{"a", "...", "z"}, {"a", "b", "c", "z"}, true},
      {{"a", "...", "z"}, {"a", "b", "c"}, false},
      {{"...", "z"}, {"z", "y", "z"}, true},
      {{"a", "...", "c", "...", "e"}, {"a", "c", "x", "c", "d", "e"}, true},
      {{"a", "...", "c", "z"}, {"a", "c", "x", "c"}, false},
      {{}, {}, true},
      {{}, {""}, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(numdemo::testing::matches_expected(c.expected, c.actual), c.match)
        << joined(c.expected) << "against\n"
        << joined(c.actual);
  }
}

}  // namespace
