// A package for another architecture (arm64, armhf) against this machine's package: its
// programs, run under qemu's user-mode emulator, must give the same answers and send the same
// bytes to the terminal. NUMDEMO_FOREIGN_DEB names the foreign package, NUMDEMO_DEB the native
// one; the emulator and the foreign libraries come from the architecture's GNU type
// (qemu-aarch64-static -L /usr/aarch64-linux-gnu), as Debian's cross toolchain installs them.
//
// The comparison is a table, not the whole suite: real6_eval answers a few thousand lines
// (every rule of the list for a range of n, both series for a range of x, the arithmetic and text
// forms on operands of the shapes where rounding faults hide), and each demonstrator goes through
// one short session whose every byte on the wire is compared.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "integration/quadrature_rules.hpp"
#include "numdemo/real6_hex.hpp"
#include "real6/operand_generator.hpp"
#include "run_time_error_place.hpp"
#include "support/program_list.hpp"
#include "support/terminal_session.hpp"

namespace numdemo::testing {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// qemu starts slowly and runs the programs a few times slower than the machine.
constexpr std::chrono::milliseconds foreign_deadline = 60s;

DetachedResult run_tool(const std::string& tool, std::vector<std::string> arguments) {
  return run_without_terminal(tool, std::move(arguments), foreign_deadline);
}

std::string first_line(std::string text) {
  return text.substr(0, text.find('\n'));
}

// A package unpacked into a scratch folder.
struct Unpacked {
  std::string package;
  std::string root;
  std::string architecture;

  explicit Unpacked(const char* variable) {
    const char* path = std::getenv(variable);
    if (path == nullptr) throw std::runtime_error(std::string(variable) + " must name a .deb");
    package = path;
    std::string scratch = (fs::temp_directory_path() / "numdemo-foreign-XXXXXX").string();
    if (mkdtemp(scratch.data()) == nullptr) throw std::runtime_error("no scratch folder");
    root = scratch;
    const DetachedResult unpacked = run_tool("/usr/bin/dpkg-deb", {"-x", package, root});
    if (unpacked.exit_code != 0) throw std::runtime_error(unpacked.standard_error);
    architecture =
        first_line(run_tool("/usr/bin/dpkg-deb", {"-f", package, "Architecture"}).standard_output);
  }
  ~Unpacked() { fs::remove_all(root); }
  Unpacked(const Unpacked&) = delete;
  Unpacked& operator=(const Unpacked&) = delete;

  std::string program(const std::string& name) const { return root + "/usr/bin/" + name; }
};

// How a program of the foreign package runs here: the emulator, the prefix of the foreign
// libraries, then the program and its arguments.
struct ForeignRunner {
  std::string emulator;
  std::string library_prefix;
  std::string gnu_type;  // the cross tools' prefix: arm-linux-gnueabihf-gcc, -addr2line

  explicit ForeignRunner(const std::string& architecture) {
    const auto query = [&](const char* variable) {
      return first_line(
          run_tool("/usr/bin/dpkg-architecture", {"-a" + architecture, "-q", variable})
              .standard_output);
    };
    emulator = "/usr/bin/qemu-" + query("DEB_HOST_GNU_CPU") + "-static";
    gnu_type = query("DEB_HOST_GNU_TYPE");
    library_prefix = "/usr/" + gnu_type;
  }
  std::vector<std::string> arguments(const std::string& program,
                                     std::vector<std::string> rest = {}) const {
    std::vector<std::string> all = {"-L", library_prefix, program};
    all.insert(all.end(), rest.begin(), rest.end());
    return all;
  }
};

class ForeignPackage : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    native_ = new Unpacked("NUMDEMO_DEB");
    foreign_ = new Unpacked("NUMDEMO_FOREIGN_DEB");
    foreign_debug_ = new Unpacked("NUMDEMO_FOREIGN_DBGSYM_DEB");
    runner_ = new ForeignRunner(foreign_->architecture);
  }
  static void TearDownTestSuite() {
    delete runner_;
    delete foreign_debug_;
    delete foreign_;
    delete native_;
  }

  static inline Unpacked* native_ = nullptr;
  static inline Unpacked* foreign_ = nullptr;
  static inline Unpacked* foreign_debug_ = nullptr;
  static inline ForeignRunner* runner_ = nullptr;
};

TEST_F(ForeignPackage, IsAnotherArchitectureThatTheEmulatorRuns) {
  EXPECT_NE(foreign_->architecture, native_->architecture);
  EXPECT_TRUE(fs::exists(runner_->emulator)) << runner_->emulator;
  EXPECT_TRUE(fs::is_directory(runner_->library_prefix)) << runner_->library_prefix;
  const DetachedResult version = run_tool(
      runner_->emulator, runner_->arguments(foreign_->program("real6_eval"), {"--version"}));
  EXPECT_EQ(version.exit_code, 0) << version.standard_error;
  EXPECT_EQ(version.standard_output,
            run_tool(native_->program("real6_eval"), {"--version"}).standard_output);
}

// The input table for real6_eval, one command a line.
std::string input_table() {
  std::string lines;
  for (const integration::RuleFacts& rule : integration::quadrature_rules) {
    for (int n :
         {1, 2, 3, 7, 10, 11, 64, 100, 1000, 4095, 4096, 10000, 32766, 32767, 0, -1, -10, -32768}) {
      lines += "quad " + std::string(rule.name) + " " + std::to_string(n) + "\n";
    }
  }
  for (const char* variant : {"stable", "unstable"}) {
    for (const char* x : {"-50", "-20.5", "-15.5", "-10", "-1", "-0.1", "0", "1e-5", "0.5", "1",
                          "2", "10", "30.25", "50", "80", "88", "89"}) {
      lines += std::string("series ") + variant + " =" + x + "\n";
    }
  }
  // The arithmetic and the text forms, on boundary-shaped operands; the same seed on both
  // sides, so both read the same lines.
  OperandGenerator operands(19);
  for (int i = 0; i < 1500; ++i) {
    const std::string a = hex_digits(operands.real6());
    const std::string b = hex_digits(operands.real6());
    const std::string positive = hex_digits(
        real_abs(operands.real6_with_exponent(static_cast<unsigned>(100 + operands.below(60)))));
    const std::string small =
        hex_digits(operands.real6_with_exponent(static_cast<unsigned>(122 + operands.below(14))));
    for (const char* operation : {"add", "sub", "mul", "div", "cmp"}) {
      lines += std::string(operation) + " " + a + " " + b + "\n";
    }
    lines += "sqr " + a + "\n";
    lines += "sqrt " + positive + "\n";
    lines += "exp " + small + "\n";
    lines += "sci " + a + " " + std::to_string(operands.below(20)) + "\n";
    lines += "fix " + small + " " + std::to_string(operands.below(12)) + "\n";
  }
  for (const char* text : {"3.14159", "-1e-38", "1e38", "0.1", "123456789012", "1.5e", "abc"}) {
    std::string hex;
    for (const char c : std::string(text)) {
      char pair[3];
      std::snprintf(pair, sizeof pair, "%02X", static_cast<unsigned char>(c));
      hex += pair;
    }
    lines += "parse " + hex + "\n";
  }
  return lines;
}

TEST_F(ForeignPackage, Real6EvalAnswersTheTableAsTheNativeToolDoes) {
  const std::string input = input_table();
  const fs::path input_file = fs::path(foreign_->root) / "input.txt";
  std::ofstream(input_file) << input;
  // The same command for both, with the input file as standard input (its scratch path has
  // no character the shell would take apart).
  const auto answers = [&](const std::string& program, std::vector<std::string> arguments) {
    std::vector<std::string> shell = {"-c", "exec \"$0\" \"$@\" < " + input_file.string(), program};
    shell.insert(shell.end(), arguments.begin(), arguments.end());
    return run_tool("/bin/sh", shell);
  };
  for (const std::vector<std::string>& options :
       {std::vector<std::string>{}, std::vector<std::string>{"--decimal"}}) {
    const DetachedResult native = answers(native_->program("real6_eval"), options);
    std::vector<std::string> foreign_arguments =
        runner_->arguments(foreign_->program("real6_eval"), options);
    const std::string emulator = runner_->emulator;
    const DetachedResult foreign = answers(emulator, foreign_arguments);
    ASSERT_TRUE(native.exit_code.has_value());
    EXPECT_EQ(foreign.exit_code, native.exit_code) << foreign.standard_error;
    // Line by line, so that a difference names its input.
    std::istringstream in(input), native_lines(native.standard_output),
        foreign_lines(foreign.standard_output);
    std::string command, native_answer, foreign_answer;
    int count = 0;
    while (std::getline(in, command)) {
      ASSERT_TRUE(std::getline(native_lines, native_answer)) << command;
      ASSERT_TRUE(std::getline(foreign_lines, foreign_answer))
          << foreign_->architecture << " ended before: " << command;
      ASSERT_EQ(foreign_answer, native_answer)
          << foreign_->architecture << ", " << command << (options.empty() ? "" : " --decimal");
      ++count;
    }
    EXPECT_GT(count, 15000);
    EXPECT_EQ(foreign.standard_output, native.standard_output);
  }
}

// One session of a demonstrator, and every byte it sent to the terminal.
struct Session {
  std::string bytes;
  std::optional<int> exit_code;
  std::string standard_output;
};

using Steps = void (*)(TerminalSession&);

Session run_session(const std::string& program, std::vector<std::string> arguments, Steps steps) {
  TerminalSession session(program, {.arguments = std::move(arguments), .environment = {}});
  steps(session);
  Session result;
  result.exit_code = session.wait_for_exit(foreign_deadline);
  result.bytes = session.received();
  result.standard_output = session.standard_output();
  return result;
}

void integration_steps(TerminalSession& session) {
  ASSERT_TRUE(session.shows_text("Anzahl der Teilintervalle n", foreign_deadline));
  session.type("10\r");
  ASSERT_TRUE(session.shows_text("(j/n)", foreign_deadline));
  session.type(" ");  // a new calculation, then another n
  ASSERT_TRUE(session.wait_until([](const TerminalSession& s) { return s.cursor().second == 12; },
                                 foreign_deadline));
  session.type("32767\r");
  ASSERT_TRUE(session.shows_text("(j/n)", foreign_deadline));
  session.type("n");
}

void exp_series_steps(TerminalSession& session) {
  // Each text the screen must show, and the keys typed once it does.
  const std::pair<const char*, const char*> steps[] = {
      {"D E M O P R O G R A M M", "I"},  // the unstable variant
      {"Eingabe", "-50\r"},
      {"-1.5480801E+08", "1\r"},
      {"2.7182818E+00", "\r"},
      {"D E M O P R O G R A M M", "S"},  // the stable one
      {"Eingabe", "-50\r"},
      {"1.9287498E-22", "\r"},
      {"D E M O P R O G R A M M", "\x1b"},
  };
  for (const auto& [shown, typed] : steps) {
    ASSERT_TRUE(session.shows_text(shown, foreign_deadline));
    session.type(typed);
  }
}

// The session of a listed program: exp_series's own, or the integration programs' for a rule's
// program; none for a program that is neither.
Steps session_of(const std::string& program) {
  if (program == "exp_series") return exp_series_steps;
  if (integration::rule_of_program(program)) return integration_steps;
  return nullptr;
}

TEST_F(ForeignPackage, EachDemonstratorSendsTheSameBytesAsTheNativeOne) {
  for (const std::string& program : listed_programs()) {
    const Steps steps = session_of(program);
    if (steps == nullptr) {
      ADD_FAILURE() << program << " has no session in this test";
      continue;
    }
    const Session native = run_session(native_->program(program), {}, steps);
    const Session foreign =
        run_session(runner_->emulator, runner_->arguments(foreign_->program(program)), steps);
    EXPECT_EQ(native.exit_code, 0) << program;
    EXPECT_EQ(foreign.exit_code, 0) << program << " on " << foreign_->architecture;
    EXPECT_GT(native.bytes.size(), 500u) << program;  // two screens at least
    EXPECT_EQ(foreign.bytes, native.bytes) << program << " on " << foreign_->architecture;
    EXPECT_EQ(foreign.standard_output, native.standard_output) << program;
  }
}

// The recipe for a run-time error's place, on the foreign package as on a Raspberry Pi: the
// message's place, one byte before it, the debug file of numdemo-dbgsym of the same build, and
// addr2line for the architecture's ELF files give the line of the failing read_integer call.
// On armhf the program runs as Thumb code, whose return addresses carry the Thumb bit; the
// place has it cleared, or the byte before would lie in the next line's code.
TEST_F(ForeignPackage, RunTimeErrorPlaceNamesTheFailingCallWithTheDebugSymbolsPackage) {
  TerminalSession session(
      runner_->emulator,
      {.arguments = runner_->arguments(foreign_->program("trapezoid_sums")), .environment = {}});
  ASSERT_TRUE(session.shows_text("Anzahl der Teilintervalle n", foreign_deadline));
  session.type("x\r");
  ASSERT_TRUE(session.exits_with(106, foreign_deadline));
  const std::string message = session.standard_output();
  const ResolvedPlace place = resolve_run_time_error_place(
      message, foreign_->program("trapezoid_sums"), foreign_debug_->root,
      "/usr/bin/" + runner_->gnu_type + "-addr2line", NUMDEMO_SOURCE_DIR);
  ASSERT_EQ(place.error, "") << foreign_->architecture;
  EXPECT_EQ(place.addr2line_errors, "");
  EXPECT_TRUE(place.function.starts_with("integration::run_integration_dialogue("))
      << foreign_->architecture << ": " << place.function;
  EXPECT_NE(place.source.find("read_integer()"), std::string::npos)
      << foreign_->architecture << ", " << message << place.file_line << ": " << place.source;
  if (foreign_->architecture == "armhf") {
    EXPECT_EQ(std::stoul(message.substr(26, 4), nullptr, 16) % 2, 0u)
        << "no Thumb bit in the place: " << message;
  }
}

// The preinst on a real ARM machine of this architecture, as qemu emulates one (for armhf an
// ARMv7 Cortex-A7, as in a Raspberry Pi 2): uname -m is what a program of the architecture
// reads there, and the package installs. The ARMv6 refusal itself is package_test.cpp's.
TEST_F(ForeignPackage, InstallsOnARealMachineOfItsArchitecture) {
  const fs::path control = fs::path(foreign_->root) / "control";
  ASSERT_EQ(run_tool("/usr/bin/dpkg-deb", {"-e", foreign_->package, control.string()}).exit_code,
            0);
  // A uname for the architecture, cross-compiled here, run by a shell script named uname.
  const fs::path bin = fs::path(foreign_->root) / "emulated-bin";
  fs::create_directories(bin);
  const fs::path source = bin / "machine.c";
  std::ofstream(source) << "#include <stdio.h>\n#include <sys/utsname.h>\n"
                           "int main(void) { struct utsname u; uname(&u); puts(u.machine); }\n";
  const DetachedResult compiled = run_tool("/usr/bin/" + runner_->gnu_type + "-gcc",
                                           {source.string(), "-o", (bin / "machine").string()});
  ASSERT_EQ(compiled.exit_code, 0) << compiled.standard_error;
  const std::string cpu = foreign_->architecture == "armhf" ? "cortex-a7" : "cortex-a53";
  std::ofstream(bin / "uname") << "#!/bin/sh\nexec " << runner_->emulator << " -cpu " << cpu
                               << " -L " << runner_->library_prefix << " " << (bin / "machine")
                               << "\n";
  fs::permissions(bin / "uname", fs::perms::owner_all);
  const DetachedResult machine = run_tool((bin / "uname").string(), {"-m"});
  EXPECT_EQ(machine.standard_output, foreign_->architecture == "armhf" ? "armv7l\n" : "aarch64\n");

  const DetachedResult preinst =
      run_tool("/usr/bin/env", {"PATH=" + bin.string() + ":/usr/bin:/bin", "/bin/sh",
                                (control / "preinst").string(), "install"});
  EXPECT_EQ(preinst.exit_code, 0) << preinst.standard_error;
  EXPECT_EQ(preinst.standard_error, "");
}

}  // namespace
}  // namespace numdemo::testing
