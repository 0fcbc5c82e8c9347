// The table of real6_eval's commands against what describes them: the man page's list of
// commands, the --help list, and the handlers' own idea of their arguments.
#include "real6_eval_command_table.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "integration/quadrature_rules.hpp"
#include "tools/real6_eval_runner.hpp"

namespace {

using numdemo::testing::run_real6_eval;
using numdemo::testing::ToolRun;
using real6_eval::Command;
using real6_eval::command_table;

// A command as a list shows it: its word and its argument names separated by one blank.
struct Synopsis {
  std::string name;
  std::string arguments;
  bool operator==(const Synopsis&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Synopsis& synopsis) {
  return out << synopsis.name << (synopsis.arguments.empty() ? "" : " ") << synopsis.arguments;
}

std::vector<Synopsis> table_synopses() {
  std::vector<Synopsis> synopses;
  for (const Command& command : command_table) {
    synopses.push_back({std::string(command.name), std::string(command.arguments)});
  }
  return synopses;
}

std::vector<std::string> split(std::string_view text, std::string_view separator) {
  std::vector<std::string> parts;
  for (;;) {
    const std::size_t end = text.find(separator);
    parts.emplace_back(text.substr(0, end));
    if (end == std::string_view::npos) return parts;
    text.remove_prefix(end + separator.size());
  }
}

// A man page of real6_eval, in one language: its file and the title of its list of commands.
struct ManPage {
  const char* file;
  const char* commands_title;
};

constexpr ManPage man_pages[] = {
    {REAL6_EVAL_MAN_PAGE, "BEFEHLE"},           // German, doc/man/
    {REAL6_EVAL_ENGLISH_MAN_PAGE, "COMMANDS"},  // English, doc/man/en/
};

// The lines of the man page's section "# <title>", without the heading.
std::vector<std::string> man_page_section(const char* file, const std::string& title) {
  std::ifstream page(file);
  EXPECT_TRUE(page) << file;
  std::vector<std::string> lines;
  bool inside = false;
  for (std::string line; std::getline(page, line);) {
    if (line.starts_with("# ")) {
      inside = line == "# " + title;
    } else if (inside) {
      lines.push_back(line);
    }
  }
  return lines;
}

// The commands the page's list of commands describes: each term of its definition list (a line
// that starts with a word in bold and is followed by an indented line) names one or more
// commands, separated by ", ", each the bold command word and its argument names in italics:
// "*add* _A_ _B_, *sub* _A_ _B_". A term in any other form is reported as a failure.
std::vector<Synopsis> man_page_synopses(const ManPage& man_page) {
  const std::vector<std::string> lines = man_page_section(man_page.file, man_page.commands_title);
  std::vector<Synopsis> synopses;
  for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
    if (!lines[i].starts_with('*') || !lines[i + 1].starts_with('\t')) continue;
    for (const std::string& item : split(lines[i], ", ")) {
      const std::vector<std::string> words = split(item, " ");
      const std::string& word = words[0];
      if (word.size() < 3 || !word.starts_with('*') || !word.ends_with('*')) {
        ADD_FAILURE() << "not a command word in bold: " << word << " in: " << lines[i];
        continue;
      }
      Synopsis synopsis{word.substr(1, word.size() - 2), ""};
      for (std::size_t k = 1; k < words.size(); ++k) {
        const std::string& argument = words[k];
        if (argument.size() < 3 || !argument.starts_with('_') || !argument.ends_with('_')) {
          ADD_FAILURE() << "not an argument name in italics: " << argument << " in: " << lines[i];
          continue;
        }
        if (!synopsis.arguments.empty()) synopsis.arguments += ' ';
        synopsis.arguments += argument.substr(1, argument.size() - 2);
      }
      synopses.push_back(synopsis);
    }
  }
  return synopses;
}

TEST(Real6EvalCommandTable, EachManPageDescribesEveryCommandWithItsArgumentsAndNoOther) {
  for (const ManPage& man_page : man_pages) {
    EXPECT_EQ(man_page_synopses(man_page), table_synopses())
        << man_page.file << ", section " << man_page.commands_title
        << ", and the table in tools/real6_eval_command_table.hpp list different commands";
  }
}

// The help's list of commands, the lines between "Befehle:" and the next empty line, read as
// the synopses they show: a command word, its argument names, two blanks or more, the answer.
std::vector<Synopsis> help_synopses(const std::vector<std::string>& help) {
  std::vector<Synopsis> synopses;
  std::size_t i = 0;
  while (i < help.size() && help[i] != "Befehle:") ++i;
  for (++i; i < help.size() && !help[i].empty(); ++i) {
    const std::string& line = help[i];
    const std::size_t gap = line.find("  ", 2);
    EXPECT_TRUE(line.starts_with("  ") && gap != std::string::npos) << line;
    if (gap == std::string::npos) continue;
    const std::string synopsis = line.substr(2, gap - 2);
    const std::size_t blank = synopsis.find(' ');
    synopses.push_back(
        {synopsis.substr(0, blank), blank == std::string::npos ? "" : synopsis.substr(blank + 1)});
  }
  return synopses;
}

// --help under LC_ALL=locale, the variable restored afterwards.
ToolRun run_help(const char* locale) {
  const char* const saved = getenv("LC_ALL");
  const std::string saved_value = saved != nullptr ? saved : "";
  setenv("LC_ALL", locale, 1);
  const ToolRun run = run_real6_eval("", {"--help"});
  if (saved != nullptr) {
    setenv("LC_ALL", saved_value.c_str(), 1);
  } else {
    unsetenv("LC_ALL");
  }
  return run;
}

TEST(Real6EvalCommandTable, HelpListsEveryCommandOfTheTableWithItsAnswer) {
  const ToolRun run = run_help("C.UTF-8");
  ASSERT_EQ(run.exit_code, 0);
  EXPECT_EQ(help_synopses(run.lines), table_synopses());
  std::string help;
  for (const std::string& line : run.lines) help += line + "\n";
  for (const Command& command : command_table) {
    EXPECT_NE(help.find(std::string(command.answer) + "\n"), std::string::npos)
        << command.name << ": " << command.answer;
  }
}

// The help fits a terminal of 80 columns in UTF-8 and in ASCII, where a character such as
// "\u00fc" becomes a stand-in of two ("ue").
TEST(Real6EvalCommandTable, HelpLinesFitIn80Columns) {
  for (const char* locale : {"C.UTF-8", "C"}) {
    const ToolRun run = run_help(locale);
    ASSERT_EQ(run.exit_code, 0) << locale;
    ASSERT_GT(run.lines.size(), 20u) << locale;
    for (const std::string& line : run.lines) {
      std::size_t columns = 0;
      for (char c : line) columns += (static_cast<unsigned char>(c) & 0xC0) == 0x80 ? 0 : 1;
      EXPECT_LE(columns, 80u) << locale << ": " << line;
    }
  }
}

// quad's rules, in the man pages' entry of the command and in the help's line: every rule of the
// programs' list is named there, as the man page writes it (in bold) and as the help writes it.
TEST(Real6EvalCommandTable, QuadNamesEveryRuleOfTheList) {
  const ToolRun run = run_help("C.UTF-8");
  std::string quad_help;
  for (const std::string& line : run.lines) {
    if (line.starts_with("  quad ")) quad_help = line;
  }
  for (const ManPage& man_page : man_pages) {
    const std::vector<std::string> lines = man_page_section(man_page.file, man_page.commands_title);
    std::string entry;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      if (!lines[i].starts_with("*quad*")) continue;
      for (std::size_t k = i + 1; k < lines.size() && lines[k].starts_with('\t'); ++k) {
        entry += lines[k] + "\n";
      }
    }
    for (const integration::RuleFacts& rule : integration::quadrature_rules) {
      EXPECT_NE(entry.find("*" + std::string(rule.name) + "*"), std::string::npos)
          << man_page.file << ": quad does not name the rule " << rule.name;
    }
  }
  for (const integration::RuleFacts& rule : integration::quadrature_rules) {
    EXPECT_NE(quad_help.find(std::string(rule.name)), std::string::npos)
        << "real6_eval --help: quad does not name the rule " << rule.name << ": " << quad_help;
  }
}

// Each row's function is the command's own: given one argument too many, it refuses with the
// row's word and the number of argument names the synopsis shows.
TEST(Real6EvalCommandTable, EachHandlerTakesTheArgumentsItsSynopsisNames) {
  for (const Command& command : command_table) {
    SCOPED_TRACE(std::string(command.name));
    std::vector<std::string_view> arguments;
    std::istringstream names{std::string(command.arguments)};
    for (std::string name; names >> name;) arguments.push_back("810000000000");
    const std::size_t count = arguments.size();
    arguments.push_back("810000000000");
    const real6_eval::Answer answer = command.handler(arguments);
    EXPECT_TRUE(answer.bad);
    const std::string expected = "bad input: " + std::string(command.name) + " takes " +
                                 std::to_string(count) + (count == 1 ? " argument" : " arguments");
    EXPECT_EQ(answer.lines, std::vector<std::string>{expected});
    EXPECT_EQ(real6_eval::find_command(command.name), &command);
  }
  EXPECT_EQ(real6_eval::find_command("ADD"), nullptr);
  EXPECT_EQ(real6_eval::find_command(""), nullptr);
}

}  // namespace
