// A started Console on the in-memory platform, for the console tests.
#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "numdemo/console.hpp"
#include "support/memory_platform.hpp"

namespace console_test {

namespace nt = numdemo::testing;

// The exit code with which the call ends the program; a failure if it returns.
inline int exit_code_of(const std::function<void()>& call) {
  try {
    call();
  } catch (const nt::ProgramExit& exit) {
    return exit.code;
  }
  ADD_FAILURE() << "the program did not end";
  return -1;
}

// Started and cleared, as every program begins.
template <class Platform = nt::MemoryPlatform>
class StartedConsole : public ::testing::Test {
 protected:
  void SetUp() override {
    numdemo::console_start(platform);
    numdemo::clear_screen();
  }
  void TearDown() override { numdemo::console_reset(); }

  Platform platform;
};

using ConsoleTest = StartedConsole<>;

}  // namespace console_test
