// The recipe of doc/programs.md and the man pages for the place of a run-time error, as a lab
// administrator follows it: the place "SSSS:OOOO" of the message, one byte before it, looked up
// with addr2line in the debug file of the numdemo-dbgsym package, which the program's build ID
// names. On every architecture it must give the program's failing call.
#pragma once

#include <string>

namespace numdemo::testing {

struct ResolvedPlace {
  std::string error;      // why the recipe failed; empty when it worked
  std::string function;   // addr2line's first line: the function of the call
  std::string file_line;  // "path/file.cpp:43" as addr2line gives it
  std::string source;     // that line of the source tree
  std::string addr2line_errors;
};

// The place of `message` ("Runtime error 106 at 0000:421D.") in `program` (stripped), resolved
// in the debug files under `debug_root` (an unpacked numdemo-dbgsym) by the addr2line given
// (the build machine's, or a cross one for a foreign architecture's ELF files). The source line
// is read from `source_dir`.
ResolvedPlace resolve_run_time_error_place(const std::string& message, const std::string& program,
                                           const std::string& debug_root,
                                           const std::string& addr2line,
                                           const std::string& source_dir);

}  // namespace numdemo::testing
