// The frame every program runs: answer the command line, start the console, run the body, end;
// a run-time error raised anywhere in the body becomes the program's stop with that error.
#pragma once

#include <utility>

#include "numdemo/console.hpp"
#include "numdemo/platform.hpp"
#include "numdemo/program_options.hpp"
#include "numdemo/run_time_error.hpp"

namespace numdemo {

// The platform a program runs on, defined by the platform the build links: the controlling
// terminal (without one it writes one line to standard error and exits with code 1 before
// anything else happens), or in the web edition the page that loaded the program.
Platform& program_platform();

template <class Body>
[[noreturn]] void run_program(Platform& platform, Body&& body) {
  console_start(platform);
  try {
    std::forward<Body>(body)();
  } catch (const RunTimeError& error) {
    stop_with_error(error.error_number(), error.place());
  }
  end_program(0);
}

template <class Body>
[[noreturn]] void run_program(Body&& body) {
  run_program(program_platform(), std::forward<Body>(body));
}

// As above, after the command line: --help and --version are answered and any other argument
// is refused before the terminal is touched (see handle_program_options).
template <class Body>
[[noreturn]] void run_program(int argc, const char* const* argv, const ProgramDescription& program,
                              Body&& body) {
  handle_program_options(argc, argv, program);
  run_program(program_platform(), std::forward<Body>(body));
}

}  // namespace numdemo
