// The Debian package as a lab machine gets it: extracted with dpkg-deb into a scratch root, its
// control fields, files and documents checked, and each program run from there in a
// pseudo-terminal to its first screen and a normal end. The package is NUMDEMO_DEB.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "numdemo/version.hpp"
#include "support/terminal_session.hpp"

namespace numdemo::testing {
namespace {

namespace fs = std::filesystem;

const std::vector<std::string> demonstrators = {"exp_series", "trapezoid_sums", "simpson_sums",
                                                "maclaurin_sums", "rectangle_sums"};

std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// One tool run to its end with no terminal; its exit code and output.
DetachedResult run_tool(const std::string& tool, std::vector<std::string> arguments) {
  return run_without_terminal(tool, std::move(arguments), std::chrono::seconds(60));
}

class Package : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    const char* deb = std::getenv("NUMDEMO_DEB");
    ASSERT_NE(deb, nullptr) << "NUMDEMO_DEB must name the package to test";
    package_ = deb;
    ASSERT_TRUE(fs::is_regular_file(package_)) << package_;
    std::string scratch = (fs::temp_directory_path() / "numdemo-package-XXXXXX").string();
    ASSERT_NE(mkdtemp(scratch.data()), nullptr);
    root_ = scratch;
    const DetachedResult extracted = run_tool("/usr/bin/dpkg-deb", {"-x", package_, root_});
    ASSERT_EQ(extracted.exit_code, 0) << extracted.standard_error;
  }
  static void TearDownTestSuite() {
    if (!root_.empty()) fs::remove_all(root_);
  }

  static std::string field(const std::string& name) {
    DetachedResult result = run_tool("/usr/bin/dpkg-deb", {"-f", package_, name});
    EXPECT_EQ(result.exit_code, 0) << result.standard_error;
    while (!result.standard_output.empty() && result.standard_output.back() == '\n') {
      result.standard_output.pop_back();
    }
    return result.standard_output;
  }
  static std::string installed(const std::string& program) {
    return (fs::path(root_) / "usr/bin" / program).string();
  }

  static inline std::string package_;
  static inline std::string root_;
};

TEST_F(Package, IsNamedAndVersionedByTheProjectAndDependsOnTheRunTimeLibrariesAlone) {
  EXPECT_EQ(fs::path(package_).filename().string().rfind(
                std::string("numdemo_") + project_version + "_", 0),
            0u)
      << package_;
  EXPECT_EQ(field("Package"), "numdemo");
  EXPECT_EQ(field("Version"), project_version);
  EXPECT_EQ(field("Section"), "education");
  const std::string depends = field("Depends");
  EXPECT_NE(depends.find("libc6"), std::string::npos) << depends;
  EXPECT_NE(depends.find("libstdc++6"), std::string::npos) << depends;
  for (const char* test_only : {"gtest", "benchmark", "gmp", "mpfr", "vterm"}) {
    EXPECT_EQ(depends.find(test_only), std::string::npos) << depends;
  }
}

TEST_F(Package, HoldsEachProgramStrippedWithItsManPage) {
  std::vector<std::string> programs = demonstrators;
  programs.push_back("real6_eval");
  for (const std::string& program : programs) {
    const std::string binary = installed(program);
    struct stat info {};
    ASSERT_EQ(stat(binary.c_str(), &info), 0) << binary;
    EXPECT_EQ(info.st_mode & 07777, 0755u) << binary;
    const DetachedResult described = run_tool("/usr/bin/file", {"-b", binary});
    EXPECT_NE(described.standard_output.find("ELF"), std::string::npos)
        << described.standard_output;
    EXPECT_NE(described.standard_output.find(", stripped"), std::string::npos)
        << program << ": " << described.standard_output;

    const fs::path page = fs::path(root_) / "usr/share/man/man1" / (program + ".1.gz");
    const DetachedResult roff = run_tool("/bin/zcat", {page.string()});
    ASSERT_EQ(roff.exit_code, 0) << page << ": " << roff.standard_error;
    EXPECT_NE(roff.standard_output.find(".TH \"" + program + "\" \"1\""), std::string::npos)
        << page;
    EXPECT_NE(roff.standard_output.find("BESCHREIBUNG"), std::string::npos) << page;
    EXPECT_NE(roff.standard_output.find("EXIT-STATUS"), std::string::npos) << page;
  }
  // Nothing else lands in the programs' folder: no test, benchmark or diagnostic tool.
  EXPECT_EQ(
      std::distance(fs::directory_iterator(fs::path(root_) / "usr/bin"), fs::directory_iterator()),
      static_cast<std::ptrdiff_t>(programs.size()));
}

TEST_F(Package, StartsEachDemonstratorFromTheMenuInATerminal) {
  for (const std::string& program : demonstrators) {
    const fs::path entry =
        fs::path(root_) / "usr/share/applications" / ("numdemo-" + program + ".desktop");
    const std::string text = read_file(entry);
    EXPECT_TRUE(text.starts_with("[Desktop Entry]\n")) << entry;
    for (const std::string& line : std::vector<std::string>{
             "Type=Application", "Exec=" + program, "Terminal=true", "Categories=Education;"}) {
      EXPECT_NE(text.find("\n" + line), std::string::npos) << entry << " lacks " << line;
    }
  }
}

TEST_F(Package, CarriesTheLicenceInDebiansFormatAndTheDocuments) {
  const fs::path doc = fs::path(root_) / "usr/share/doc/numdemo";
  const std::string copyright = read_file(doc / "copyright");
  EXPECT_TRUE(copyright.starts_with(
      "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"));
  EXPECT_NE(copyright.find("\nLicense: Expat\n Permission is hereby granted"), std::string::npos)
      << copyright;
  EXPECT_EQ(copyright.find("\n\n", copyright.find("License:")), std::string::npos)
      << "an empty line inside the licence text ends the paragraph";
  for (const char* document : {"README.md.gz", "changelog.gz"}) {
    const DetachedResult text = run_tool("/bin/zcat", {(doc / document).string()});
    EXPECT_EQ(text.exit_code, 0) << document << ": " << text.standard_error;
    EXPECT_FALSE(text.standard_output.empty()) << document;
  }
}

TEST_F(Package, AnswersVersionFromEachInstalledProgram) {
  std::vector<std::string> programs = demonstrators;
  programs.push_back("real6_eval");
  for (const std::string& program : programs) {
    const DetachedResult result = run_tool(installed(program), {"--version"});
    EXPECT_EQ(result.exit_code, 0) << program << ": " << result.standard_error;
    EXPECT_TRUE(
        result.standard_output.starts_with(program + " (numdemo) " + project_version + "\n"))
        << program << ": " << result.standard_output;
  }
}

TEST_F(Package, RunsExpSeriesToItsMenuAndEndsWithEscape) {
  TerminalSession session(installed("exp_series"));
  ASSERT_TRUE(session.shows_row(7, "                             D E M O P R O G R A M M"));
  ASSERT_TRUE(session.shows_cursor(39, 18));
  session.type("\x1b");
  EXPECT_TRUE(session.exits_with(0));
  EXPECT_EQ(session.standard_output(), "");
}

TEST_F(Package, RunsEachIntegrationProgramThroughOneCalculation) {
  const std::pair<const char*, const char*> sums_for_10[] = {
      {"trapezoid_sums", "3.104518326"},
      {"simpson_sums", "3.127008159"},
      {"maclaurin_sums", "3.171987824"},
      {"rectangle_sums", "2.904518326"},
  };
  for (const auto& [program, f_10] : sums_for_10) {
    TerminalSession session(installed(program));
    ASSERT_TRUE(session.shows_text("Anzahl der Teilintervalle n")) << program;
    ASSERT_TRUE(session.wait_until([](const TerminalSession& s) {
      return s.cursor().second == 12;
    })) << session.screen_dump();
    session.type("10\r");
    EXPECT_TRUE(session.shows_text(std::string("der Funktion f(x) = ") + f_10)) << program;
    EXPECT_TRUE(session.shows_text("Wollen Sie eine weitere Berechnung")) << program;
    session.type("n");
    EXPECT_TRUE(session.exits_with(0)) << program;
    EXPECT_EQ(session.standard_output(), "") << program;
  }
}

TEST_F(Package, EvaluatesReal6LinesWithTheInstalledTool) {
  TerminalSession session(installed("real6_eval"));
  // Canonical mode: the line goes to the tool on Enter, Ctrl-D at a line's start ends the input.
  session.type("quad trapezoid 10\n\x04");
  EXPECT_TRUE(session.exits_with(0));
  EXPECT_EQ(session.standard_output(), "8246A26DB046 82022DC90F2E\n");
}

// An example of the man page: the input of its printf, the options and the answer lines.
struct ManPageExample {
  std::string input;
  std::vector<std::string> options;
  std::string answers;
};

// The examples of the roff page: each "$ printf '...' | real6_eval [OPTION]" line of the
// literal block under BEISPIELE, with the lines up to the next "$ " as its answers.
std::vector<ManPageExample> examples_of(std::string roff) {
  for (const auto& [escaped, plain] : {std::pair{"\\&", ""}, std::pair{"\\\\", "\\"}}) {
    for (std::size_t at = roff.find(escaped); at != std::string::npos;
         at = roff.find(escaped, at + std::string_view(plain).size())) {
      roff.replace(at, std::string_view(escaped).size(), plain);
    }
  }
  std::vector<ManPageExample> examples;
  std::istringstream lines(roff.substr(roff.find(".SH BEISPIELE")));
  std::string line;
  while (std::getline(lines, line) && line != ".fi") {
    const std::string command = "$ printf '";
    if (line.starts_with(command)) {
      const std::size_t end = line.find("' | real6_eval", command.size());
      if (end == std::string::npos) break;
      ManPageExample example;
      example.input = line.substr(command.size(), end - command.size());
      for (std::size_t at = example.input.find("\\n"); at != std::string::npos;
           at = example.input.find("\\n", at + 1)) {
        example.input.replace(at, 2, "\n");
      }
      std::istringstream options(line.substr(end + std::string_view("' | real6_eval").size()));
      for (std::string option; options >> option;) example.options.push_back(option);
      examples.push_back(std::move(example));
    } else if (!examples.empty() && !line.starts_with(".")) {
      examples.back().answers += line + "\n";
    }
  }
  return examples;
}

TEST_F(Package, DocumentsRealEvalWithTheAnswersOfTheInstalledTool) {
  const fs::path page = fs::path(root_) / "usr/share/man/man1/real6_eval.1.gz";
  const DetachedResult roff = run_tool("/bin/zcat", {page.string()});
  ASSERT_EQ(roff.exit_code, 0) << roff.standard_error;
  const std::vector<ManPageExample> examples = examples_of(roff.standard_output);
  ASSERT_GE(examples.size(), 4u) << roff.standard_output;
  bool decimal_shown = false;
  for (const ManPageExample& example : examples) {
    TerminalSession session(installed("real6_eval"),
                            {.arguments = example.options, .environment = {}});
    session.type(example.input + "\x04");
    EXPECT_TRUE(session.exits_with(0)) << example.input;
    EXPECT_EQ(session.standard_output(), example.answers) << example.input;
    decimal_shown = decimal_shown || (example.input.find('=') != std::string::npos &&
                                      example.options == std::vector<std::string>{"--decimal"});
  }
  EXPECT_TRUE(decimal_shown) << "the page shows the decimal operands and --decimal";
}

}  // namespace
}  // namespace numdemo::testing
