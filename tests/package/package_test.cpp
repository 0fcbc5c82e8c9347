// The Debian package as a lab machine gets it: extracted with dpkg-deb into a scratch root, its
// control fields, files and documents checked, its man pages linted and rendered at 80 columns,
// and each program run from there in a pseudo-terminal to its first screen and a normal end;
// the place of a run-time error resolved with the debug information of the -dbgsym package.
// The packages are NUMDEMO_DEB and NUMDEMO_DBGSYM_DEB.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "numdemo/version.hpp"
#include "run_time_error_place.hpp"
#include "support/program_list.hpp"
#include "support/terminal_session.hpp"

namespace numdemo::testing {
namespace {

namespace fs = std::filesystem;

// The demonstrators, as the build lists them.
const std::vector<std::string>& demonstrators = listed_programs();

// A file that cannot be opened yields an empty string and no error, so a missing file shows up as
// a failed content check in the calling test.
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

// All state is static because unpacking is done once and shared by the tests. A test must
// therefore leave the unpacked tree as it found it, or the tests after it see the change.
class Package : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // getenv returns null for an unset variable, and building a std::string from null is
    // undefined, so the pointer is asserted before it is stored. The same order is kept for the
    // -dbgsym variable below.
    const char* deb = std::getenv("NUMDEMO_DEB");
    ASSERT_NE(deb, nullptr) << "NUMDEMO_DEB must name the package to test";
    package_ = deb;
    ASSERT_TRUE(fs::is_regular_file(package_)) << package_;
    // mkdtemp overwrites the six X characters in place with a unique suffix and creates the
    // folder, so the string must be modifiable and keep exactly that ending.
    std::string scratch = (fs::temp_directory_path() / "numdemo-package-XXXXXX").string();
    ASSERT_NE(mkdtemp(scratch.data()), nullptr);
    // Set only once the folder exists. A setup that stops earlier leaves root_ empty, which
    // TearDownTestSuite takes as nothing to delete.
    root_ = scratch;
    const DetachedResult extracted = run_tool("/usr/bin/dpkg-deb", {"-x", package_, root_});
    ASSERT_EQ(extracted.exit_code, 0) << extracted.standard_error;
    const char* dbgsym = std::getenv("NUMDEMO_DBGSYM_DEB");
    ASSERT_NE(dbgsym, nullptr) << "NUMDEMO_DBGSYM_DEB must name the -dbgsym package to test";
    dbgsym_package_ = dbgsym;
    // The debug tree lies inside the scratch root, so the single remove_all at the end deletes
    // both. It stays outside usr/bin, where a test counts the entries.
    debug_root_ = root_ + "/debug";
    const DetachedResult debug = run_tool("/usr/bin/dpkg-deb", {"-x", dbgsym, debug_root_});
    ASSERT_EQ(debug.exit_code, 0) << debug.standard_error;
  }
  static void TearDownTestSuite() {
    if (!root_.empty()) fs::remove_all(root_);
  }

  // Asked for a single field, dpkg-deb prints the value without the field's name, followed by a
  // newline. The trailing newlines are cut so that callers can compare with the bare value, such
  // as "numdemo".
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

  // The man page of the program in the language's folder: "de" or "" (English, man1).
  static fs::path man_page(const std::string& program, const std::string& language) {
    // For exp_series, "de" gives usr/share/man/de/man1/exp_series.1.gz and "" gives
    // usr/share/man/man1/exp_series.1.gz, both below root_.
    const fs::path folder =
        language.empty() ? "usr/share/man/man1" : "usr/share/man/" + language + "/man1";
    return fs::path(root_) / folder / (program + ".1.gz");
  }

  static inline std::string package_;
  static inline std::string dbgsym_package_;
  static inline std::string root_;
  static inline std::string debug_root_;
};

// Every program the package installs: the demonstrators and real6_eval.
const std::vector<std::string> every_program = [] {
  std::vector<std::string> programs = listed_programs();
  programs.push_back("real6_eval");
  return programs;
}();

std::string unzipped(const fs::path& page) {
  const DetachedResult roff = run_tool("/bin/zcat", {page.string()});
  // Non-fatal, since a fatal assertion can only be used in a function returning void. On failure
  // the caller goes on with whatever text came out.
  EXPECT_EQ(roff.exit_code, 0) << page << ": " << roff.standard_error;
  return roff.standard_output;
}

// The newline is removed from each line and a final one adds no empty element: "a\n\nb\n" gives
// "a", "" and "b". An empty text gives no lines.
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Columns of UTF-8 text as a terminal shows it: one for each character.
std::size_t columns(std::string_view text) {
  std::size_t count = 0;
  // UTF-8 continuation bytes have the form 10xxxxxx and add nothing; the first byte of a character
  // adds one. "Größe" has 7 bytes but counts 5, as ö and ß take two bytes each.
  for (char c : text) count += (static_cast<unsigned char>(c) & 0xC0) == 0x80 ? 0 : 1;
  return count;
}

TEST_F(Package, IsNamedAndVersionedByTheProjectAndDependsOnTheRunTimeLibrariesAlone) {
  EXPECT_EQ(field("Multi-Arch"), "foreign");
  // The upstream version and a Debian revision: 1.1.0-1.
  const std::string version = field("Version");
  EXPECT_TRUE(version.starts_with(std::string(project_version) + "-")) << version;
  EXPECT_EQ(version.find_first_not_of("0123456789", std::string(project_version).size() + 1),
            std::string::npos)
      << version;
  EXPECT_EQ(fs::path(package_).filename().string().rfind("numdemo_" + version + "_", 0), 0u)
      << package_;
  EXPECT_EQ(field("Package"), "numdemo");
  EXPECT_EQ(field("Section"), "education");
  const std::string depends = field("Depends");
  EXPECT_NE(depends.find("libc6"), std::string::npos) << depends;
  EXPECT_NE(depends.find("libstdc++6"), std::string::npos) << depends;
  EXPECT_NE(depends.find("libgcc-s1"), std::string::npos) << depends;
  for (const char* test_only : {"gtest", "benchmark", "gmp", "mpfr", "vterm"}) {
    EXPECT_EQ(depends.find(test_only), std::string::npos) << depends;
  }
}

// What `file` says of the machine code of each Debian architecture the package is built for.
std::string machine_of(const std::string& architecture) {
  if (architecture == "amd64") return "x86-64";
  if (architecture == "arm64") return "ARM aarch64";
  if (architecture == "armhf") return "ARM, EABI5";
  if (architecture == "i386") return "Intel 80386";
  // The text cannot occur in the output of `file`, so a new architecture fails the test with its
  // name in the message until it gets a line above.
  return "(an architecture this test does not know: " + architecture + ")";
}

TEST_F(Package, HoldsEachProgramStrippedAndBuiltForTheArchitectureItIsNamedFor) {
  const std::string architecture = field("Architecture");
  EXPECT_TRUE(fs::path(package_).filename().string().ends_with("_" + architecture + ".deb"))
      << package_;
  for (const std::string& program : every_program) {
    const std::string binary = installed(program);
    struct stat info{};
    ASSERT_EQ(stat(binary.c_str(), &info), 0) << binary;
    EXPECT_EQ(info.st_mode & 07777, 0755u) << binary;
    const DetachedResult described = run_tool("/usr/bin/file", {"-b", binary});
    EXPECT_NE(described.standard_output.find("ELF"), std::string::npos)
        << described.standard_output;
    EXPECT_NE(described.standard_output.find(machine_of(architecture)), std::string::npos)
        << program << " in a package for " << architecture << ": " << described.standard_output;
    EXPECT_NE(described.standard_output.find(", stripped"), std::string::npos)
        << program << ": " << described.standard_output;
  }
  // Nothing else lands in the programs' folder: no test, benchmark or diagnostic tool.
  EXPECT_EQ(
      std::distance(fs::directory_iterator(fs::path(root_) / "usr/bin"), fs::directory_iterator()),
      static_cast<std::ptrdiff_t>(every_program.size()));
}

// German pages in de/man1, English ones in man1, so that man answers in the reader's language.
TEST_F(Package, HoldsAGermanAndAnEnglishManPageForEachProgram) {
  struct Language {
    std::string folder;
    std::vector<std::string> headings;
  };
  const Language languages[] = {
      {"de", {".SH BEZEICHNUNG", ".SH BESCHREIBUNG", ".SH EXIT-STATUS", ".SH SIEHE AUCH"}},
      {"", {".SH NAME", ".SH DESCRIPTION", ".SH EXIT STATUS", ".SH SEE ALSO"}},
  };
  for (const std::string& program : every_program) {
    std::string title = program;
    // The title line carries the name in capitals, EXP_SERIES for exp_series. The cast to unsigned
    // char is needed because toupper is undefined for negative char values.
    for (char& c : title) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (const Language& language : languages) {
      const fs::path page = man_page(program, language.folder);
      const std::string roff = unzipped(page);
      EXPECT_NE(roff.find(".TH \"" + title + "\" \"1\""), std::string::npos) << page;
      for (const std::string& heading : language.headings) {
        // With a newline on both sides the heading has to fill its line, so a longer heading or a
        // mention within the text does not count.
        EXPECT_NE(roff.find("\n" + heading + "\n"), std::string::npos)
            << page << " lacks " << heading;
      }
    }
  }
}

// Every page as man-db and mandoc read it: no warning from either; rendered at 80 columns, no
// line longer and no word broken by hyphenation. A line that ends in a hyphen must end there
// because the word has that hyphen in the page ("Exit-Status"), not because groff split
// "Vorzeichen" by English rules.
TEST_F(Package, ManPagesLintCleanAndFitEightyColumnsUnhyphenated) {
  for (const std::string& program : every_program) {
    for (const std::string language : {"de", ""}) {
      const fs::path page = man_page(program, language);
      // env passes the settings along as arguments and they hold for this one call. The UTF-8
      // locale makes the output the encoding that columns() counts, and MANWIDTH fixes the width
      // independently of the machine running the test.
      const DetachedResult man = run_tool(
          "/usr/bin/env", {"LC_ALL=C.UTF-8", "MANWIDTH=80", "man", "--warnings", "-l", page});
      EXPECT_EQ(man.exit_code, 0) << page << ": " << man.standard_error;
      EXPECT_EQ(man.standard_error, "") << page;
      const DetachedResult mandoc = run_tool("/usr/bin/mandoc", {"-T", "lint", page.string()});
      EXPECT_EQ(mandoc.exit_code, 0) << page;
      EXPECT_EQ(mandoc.standard_output + mandoc.standard_error, "") << page;

      const std::string roff = unzipped(page);
      const std::vector<std::string> rendered = lines_of(man.standard_output);
      // A page rendered to nothing would pass the loop below without one check, so a minimum
      // length is required first.
      EXPECT_GT(rendered.size(), 40u) << page;
      for (std::size_t i = 0; i < rendered.size(); ++i) {
        const std::string& line = rendered[i];
        EXPECT_LE(columns(line), 80u) << page << " line " << i + 1 << ": " << line;
        // Both forms are tried because a UTF-8 rendering may show a hyphen as U+2010, three bytes
        // long, or as the ASCII character; cutting by hyphen.size() removes the right number of
        // bytes for either.
        for (const std::string_view hyphen : {"\u2010", "-"}) {
          if (!line.ends_with(hyphen) || i + 1 == rendered.size()) continue;
          const std::string head = line.substr(0, line.size() - hyphen.size());
          // Without a blank, find_last_of gives npos and adding 1 wraps to 0, which takes the
          // whole line. For "  siehe Exit-" the head is "  siehe Exit" and the fragment "Exit".
          const std::string fragment = head.substr(head.find_last_of(' ') + 1);
          // A hyphen that stands alone or follows a digit or a sign is no split word and is passed
          // over.
          if (fragment.empty() || !std::isalpha(static_cast<unsigned char>(fragment.back()))) {
            continue;
          }
          std::string next = rendered[i + 1].substr(rendered[i + 1].find_first_not_of(' '));
          // Cuts the following line down to its first word without punctuation: "Status, der"
          // gives "Status", so the source page is searched for "Exit-Status".
          next = next.substr(0, next.find_first_of(" ,.;:)"));
          EXPECT_NE(roff.find(fragment + "-" + next), std::string::npos)
              << page << " line " << i + 1 << " breaks a word: " << fragment << "|" << next;
        }
      }
    }
  }
}

// From the menu each demonstrator starts in a terminal through the launcher, which keeps the
// window open after the end (its own test is launcher_test.cpp, on the same file).
TEST_F(Package, StartsEachDemonstratorFromTheMenuInATerminalThroughTheLauncher) {
  const std::string launcher = "/usr/libexec/numdemo/numdemo-launch";
  const fs::path installed_launcher = fs::path(root_) / launcher.substr(1);
  struct stat info{};
  ASSERT_EQ(stat(installed_launcher.c_str(), &info), 0) << installed_launcher;
  EXPECT_EQ(info.st_mode & 07777, 0755u);
  EXPECT_EQ(read_file(installed_launcher),
            read_file(fs::path(NUMDEMO_SOURCE_DIR) / "packaging/numdemo-launch"));
  for (const std::string& program : demonstrators) {
    const fs::path entry =
        fs::path(root_) / "usr/share/applications" / ("numdemo-" + program + ".desktop");
    const std::string text = read_file(entry);
    EXPECT_TRUE(text.starts_with("[Desktop Entry]\n")) << entry;
    for (const std::string& line :
         std::vector<std::string>{"Type=Application", "Exec=" + launcher + " " + program + "\n",
                                  "Terminal=true", "Categories=Education;"}) {
      EXPECT_NE(text.find("\n" + line), std::string::npos) << entry << " lacks " << line;
    }
  }
}

// The package's preinst refuses an ARMv6 machine (what uname -m says on a Raspberry Pi 1 or
// Zero; faked here by a uname of its own on the PATH) with a message in German and in English
// that names the web edition's single file, and lets this machine's real architecture pass.
TEST_F(Package, RefusesToInstallOnAnArmV6MachineAndNamesTheWebEdition) {
  const fs::path control = fs::path(root_) / "control";
  ASSERT_EQ(run_tool("/usr/bin/dpkg-deb", {"-e", package_, control.string()}).exit_code, 0);
  const std::string preinst = (control / "preinst").string();
  ASSERT_TRUE(fs::exists(preinst));
  const fs::path fake = fs::path(root_) / "fake-armv6";
  fs::create_directories(fake);
  std::ofstream(fake / "uname") << "#!/bin/sh\necho armv6l\n";
  fs::permissions(fake / "uname", fs::perms::owner_all);

  const DetachedResult refused = run_tool(
      "/usr/bin/env", {"PATH=" + fake.string() + ":/usr/bin:/bin", "/bin/sh", preinst, "install"});
  EXPECT_EQ(refused.exit_code, 1) << refused.standard_error;
  for (const char* part :
       {"ARMv6-Prozessor (Raspberry Pi 1, Zero oder Zero W)", "das Paket wird nicht installiert",
        "Web-Ausgabe im Browser", "ARMv6 processor (Raspberry Pi 1, Zero or Zero W)",
        "the package is not installed", "numdemo.html"}) {
    EXPECT_NE(refused.standard_error.find(part), std::string::npos) << part << " in:\n"
                                                                    << refused.standard_error;
  }
  const DetachedResult upgrade = run_tool(
      "/usr/bin/env", {"PATH=" + fake.string() + ":/usr/bin:/bin", "/bin/sh", preinst, "upgrade"});
  EXPECT_EQ(upgrade.exit_code, 1);

  const DetachedResult here = run_tool("/bin/sh", {preinst, "install"});
  EXPECT_EQ(here.exit_code, 0) << here.standard_error;
  EXPECT_EQ(here.standard_error, "");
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
  // The licence text is LICENSE's, from "Permission" on, each line indented by one blank and
  // an empty line written as " .".
  std::string licence = read_file(fs::path(NUMDEMO_SOURCE_DIR) / "LICENSE");
  licence = licence.substr(licence.find("Permission is hereby granted"));
  std::string expected;
  for (const std::string& line : lines_of(licence))
    expected += line.empty() ? " .\n" : " " + line + "\n";
  while (expected.ends_with(" .\n")) expected.erase(expected.size() - 3);
  EXPECT_TRUE(copyright.ends_with("License: Expat\n" + expected)) << copyright;
  // The Debian changelog of a package built from an upstream release: changelog.Debian.gz.
  const DetachedResult changelog = run_tool("/bin/zcat", {(doc / "changelog.Debian.gz").string()});
  EXPECT_EQ(changelog.exit_code, 0) << changelog.standard_error;
  EXPECT_FALSE(changelog.standard_output.empty());
  // Every document debian/docs names, under its own name and with the source's text (gzipped
  // where dh_compress finds it large enough).
  const std::vector<std::string> documents =
      lines_of(read_file(fs::path(NUMDEMO_SOURCE_DIR) / "debian/docs"));
  ASSERT_FALSE(documents.empty());
  for (const std::string& document : documents) {
    const fs::path source = fs::path(NUMDEMO_SOURCE_DIR) / document;
    const fs::path installed = doc / source.filename();
    const fs::path compressed = doc / (source.filename().string() + ".gz");
    ASSERT_TRUE(fs::exists(installed) || fs::exists(compressed))
        << document << " is not in " << doc;
    const std::string text = fs::exists(installed) ? read_file(installed) : unzipped(compressed);
    EXPECT_EQ(text, read_file(source)) << document;
  }
}

TEST_F(Package, AnswersVersionFromEachInstalledProgram) {
  for (const std::string& program : every_program) {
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
  // The cursor position is awaited as well as the heading, so that Escape is typed only once the
  // menu has been drawn up to its prompt.
  ASSERT_TRUE(session.shows_cursor(39, 18));
  session.type("\x1b");
  EXPECT_TRUE(session.exits_with(0));
  EXPECT_EQ(session.standard_output(), "");
}

// Every demonstrator but exp_series (above) is an integration program, with f's sum for n = 10
// here; one the build lists without its row here fails, by name.
TEST_F(Package, RunsEachIntegrationProgramThroughOneCalculation) {
  const std::map<std::string, std::string> sums_for_10 = {
      {"trapezoid_sums", "3.104518326"},
      {"simpson_sums", "3.127008159"},
      {"maclaurin_sums", "3.171987824"},
      {"rectangle_sums", "2.904518326"},
  };
  for (const std::string& program : demonstrators) {
    if (program == "exp_series") continue;
    const auto row = sums_for_10.find(program);
    if (row == sums_for_10.end()) {
      ADD_FAILURE() << program << " has no sum for n = 10 in this test";
      continue;
    }
    const std::string& f_10 = row->second;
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

// The recipe of the man pages: the place of a run-time error, one byte before it, looked up by
// addr2line in the debug information of numdemo-dbgsym, gives the program's failing call. Here
// the debug file is found by the program's build ID under the unpacked -dbgsym package, where an
// installed one would be under /usr/lib/debug. (foreign_package_test.cpp does the same for the
// arm64 and armhf packages under qemu.)
TEST_F(Package, ResolvesTheRunTimeErrorPlaceWithTheDebugSymbolsPackage) {
  EXPECT_EQ(run_tool("/usr/bin/dpkg-deb", {"-f", dbgsym_package_, "Depends"}).standard_output,
            "numdemo (= " + field("Version") + ")\n");
  TerminalSession session(installed("trapezoid_sums"));
  ASSERT_TRUE(session.shows_text("Anzahl der Teilintervalle n"));
  session.type("x\r");
  ASSERT_TRUE(session.exits_with(106));
  const ResolvedPlace place =
      resolve_run_time_error_place(session.standard_output(), installed("trapezoid_sums"),
                                   debug_root_, "/usr/bin/addr2line", NUMDEMO_SOURCE_DIR);
  ASSERT_EQ(place.error, "");
  EXPECT_EQ(place.addr2line_errors, "") << "addr2line follows every reference of the debug file";
  EXPECT_TRUE(place.function.starts_with("integration::run_integration_dialogue("))
      << place.function;
  EXPECT_NE(place.file_line.find("integration/integration_dialogue.cpp:"), std::string::npos)
      << place.file_line;
  EXPECT_NE(place.source.find("read_integer()"), std::string::npos)
      << place.file_line << ": " << place.source;
}

// The package's autopkgtest (debian/tests/run-programs), on the unpacked programs.
TEST_F(Package, PassesItsAutopkgtestSession) {
  // The script receives the folder of the unpacked programs as its argument, so nothing has to be
  // installed. It must print one line for each program, which the line count below checks.
  const DetachedResult run =
      run_tool("/usr/bin/python3", {std::string(NUMDEMO_SOURCE_DIR) + "/debian/tests/run-programs",
                                    (fs::path(root_) / "usr/bin").string()});
  EXPECT_EQ(run.exit_code, 0) << run.standard_output << run.standard_error;
  EXPECT_EQ(run.standard_error, "");
  EXPECT_EQ(lines_of(run.standard_output).size(), every_program.size()) << run.standard_output;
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
  // Each answer line is kept with its newline, so the whole can be compared directly with the
  // tool's standard output.
  std::string answers;
};

// The examples of the roff page: each "$ printf '...' | real6_eval [OPTION]" line of the
// literal block under the heading, with the lines up to the next "$ " as its answers.
std::vector<ManPageExample> examples_of(std::string roff, const std::string& heading) {
  // Removes roff's zero-width \\& first and then turns each doubled backslash into one, so the
  // lines read as a user would see them. The page is taken by value because it is rewritten here.
  for (const auto& [escaped, plain] : {std::pair{"\\&", ""}, std::pair{"\\\\", "\\"}}) {
    for (std::size_t at = roff.find(escaped); at != std::string::npos;
         at = roff.find(escaped, at + std::string_view(plain).size())) {
      // The search resumes behind the replacement, so a backslash just produced is not paired with
      // the next: four backslashes become two, not one.
      roff.replace(at, std::string_view(escaped).size(), plain);
    }
  }
  std::vector<ManPageExample> examples;
  const std::size_t section = roff.find(".SH " + heading);
  // A missing heading gives an empty list, which the caller's minimum of four examples turns into
  // a failure.
  if (section == std::string::npos) return examples;
  std::istringstream lines(roff.substr(section));
  std::string line;
  while (std::getline(lines, line) && line != ".fi") {
    const std::string command = "$ printf '";
    if (line.starts_with(command)) {
      const std::size_t end = line.find("' | real6_eval", command.size());
      // A printf line without this pipe ends the reading, and only the examples collected so far
      // are returned.
      if (end == std::string::npos) break;
      ManPageExample example;
      example.input = line.substr(command.size(), end - command.size());
      // Does the work of printf: the two characters \\n become one newline, and the search goes on
      // one position later. From `$ printf 'quad trapezoid 10\\n' | real6_eval` the input becomes
      // the command's text and a real newline.
      for (std::size_t at = example.input.find("\\n"); at != std::string::npos;
           at = example.input.find("\\n", at + 1)) {
        example.input.replace(at, 2, "\n");
      }
      std::istringstream options(line.substr(end + std::string_view("' | real6_eval").size()));
      for (std::string option; options >> option;) example.options.push_back(option);
      examples.push_back(std::move(example));
    } else if (!examples.empty() && !line.starts_with(".")) {
      // Lines before the first command have no example to belong to, and lines starting with "."
      // are roff requests; neither counts as an answer.
      examples.back().answers += line + "\n";
    }
  }
  return examples;
}

TEST_F(Package, DocumentsRealEvalWithTheAnswersOfTheInstalledTool) {
  for (const auto& [language, heading] :
       {std::pair{"de", "BEISPIELE"}, std::pair{"", "EXAMPLES"}}) {
    const fs::path page = man_page("real6_eval", language);
    const std::vector<ManPageExample> examples = examples_of(unzipped(page), heading);
    ASSERT_GE(examples.size(), 4u) << page;
    bool decimal_shown = false;
    for (const ManPageExample& example : examples) {
      TerminalSession session(installed("real6_eval"),
                              {.arguments = example.options, .environment = {}});
      // The input has to end with a newline for Ctrl-D to mean end of input; after an unfinished
      // line it would only hand over that line and the tool would keep waiting.
      session.type(example.input + "\x04");
      EXPECT_TRUE(session.exits_with(0)) << example.input;
      EXPECT_EQ(session.standard_output(), example.answers) << page << ": " << example.input;
      // Remembers whether at least one example has an operand with "=" and --decimal as its sole
      // option, so a page that lost that example fails even if the others still agree.
      decimal_shown = decimal_shown || (example.input.find('=') != std::string::npos &&
                                        example.options == std::vector<std::string>{"--decimal"});
    }
    EXPECT_TRUE(decimal_shown) << page << " shows the decimal operands and --decimal";
  }
}

}  // namespace
}  // namespace numdemo::testing
