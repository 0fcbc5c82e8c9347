/*
 * Turns the address in a run-time error message into the function, file position and source text
 * of the failing call. The message gives an offset in the program, the program's build ID picks
 * the matching debug file, and addr2line translates the offset there. The file and line it answers
 * are then read from the local source tree. A step that fails puts its reason in the result's
 * error field and ends the lookup, so callers check that field first; fields filled before the
 * failure keep their values.
 */
#include "run_time_error_place.hpp"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/detached_run.hpp"

namespace numdemo::testing {

namespace fs = std::filesystem;

ResolvedPlace resolve_run_time_error_place(const std::string& message, const std::string& program,
                                           const std::string& debug_root,
                                           const std::string& addr2line,
                                           const std::string& source_dir) {
  ResolvedPlace resolved;
  const std::string prefix = "Runtime error ";
  if (!message.starts_with(prefix) || message.size() < 30 || message[25] != ':') {
    resolved.error = "no run-time error message: " + message;
    return resolved;
  }
  // "Runtime error NNN at SSSS:OOOO.": high and low 16 bits of the offset.
  const std::string place = message.substr(21, 4) + message.substr(26, 4);
  // The reported place is a return address, which may already belong to the next statement; one
  // byte less lies inside the call. "0001:23A4" becomes 0x123A3.
  const unsigned long before_return = std::stoul(place, nullptr, 16) - 1;

  const auto run = [](const std::string& tool, std::vector<std::string> arguments) {
    return run_without_terminal(tool, std::move(arguments), std::chrono::seconds(60));
  };
  const DetachedResult notes = run("/usr/bin/readelf", {"-n", program});
  const std::size_t at = notes.standard_output.find("Build ID: ");
  if (at == std::string::npos) {
    resolved.error = "no build ID in " + program + ": " + notes.standard_output;
    return resolved;
  }
  // Takes the 40 hex digits of a 20-byte ID. The first two name the folder and the other 38 the
  // file.
  const std::string build_id = notes.standard_output.substr(at + 10, 40);
  const fs::path debug_file = fs::path(debug_root) / "usr/lib/debug/.build-id" /
                              build_id.substr(0, 2) / (build_id.substr(2) + ".debug");
  if (!fs::exists(debug_file)) {
    resolved.error = "the debug package has no " + debug_file.string();
    return resolved;
  }

  char address[32];
  std::snprintf(address, sizeof address, "0x%lx", before_return);
  const DetachedResult line =
      run(addr2line, {"-f", "-C", "-i", "-e", debug_file.string(), address});
  resolved.addr2line_errors = line.standard_error;
  const std::string& output = line.standard_output;
  // With -f the function comes on a line before its position, and with -i the innermost inlined
  // frame comes first.
  resolved.function = output.substr(0, output.find('\n'));
  // The innermost frame's file and line: the second line of the output.
  const std::size_t second = output.find('\n');
  if (second == std::string::npos) {
    resolved.error = "addr2line answered " + output;
    return resolved;
  }
  resolved.file_line = output.substr(second + 1, output.find('\n', second + 1) - second - 1);
  const std::size_t colon = resolved.file_line.rfind(':');
  const std::string file = resolved.file_line.substr(0, colon);
  const int number = std::atoi(resolved.file_line.c_str() + colon + 1);
  // The path in the debug information is the build's (file-prefix-map leaves it relative to
  // the source tree, maybe with a leading "./"); the same file of this source tree.
  std::string relative = file;
  for (const std::string tree_part : {"integration/", "exp_series/", "numdemo/"}) {
    const std::size_t found = file.find(tree_part);
    if (found != std::string::npos) {
      relative = file.substr(found);
      break;
    }
  }
  std::ifstream source(fs::path(source_dir) / relative);
  std::string text;
  // Leaves the wanted line in text; a missing or too short file sets the stream's fail state,
  // which the next check catches.
  for (int i = 0; i < number && std::getline(source, text); ++i) {
  }
  if (number <= 0 || !source) {
    resolved.error = "no line " + std::to_string(number) + " in " + relative;
    return resolved;
  }
  resolved.source = text;
  return resolved;
}

}  // namespace numdemo::testing
