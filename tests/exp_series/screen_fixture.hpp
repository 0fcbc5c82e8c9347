// Shared pieces of the screen tests: the expected rows in readable form and a way to run a
// screen until it waits for a key that the script does not have.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>

#include "support/memory_platform.hpp"

namespace exp_series_test {

// A row as the test writes it (UTF-8, so that the box characters are readable) in the code page
// 437 bytes that the screen holds.
inline std::string cp437(std::string_view utf8) {
  return numdemo::testing::utf8_to_cp437(utf8);
}

// The blank table row with its separators in columns 9, 27, 45 and 64.
inline const std::string empty_row_utf8 =
    "        │                 │                 │                  │";

// A filled table row: the entry from column 3, the series value from column 12, the exact
// value from 30, the relative error from 50 and the terms right-aligned in 66 to 70.
inline std::string table_row(std::string_view entry, std::string_view series,
                             std::string_view exact, std::string_view error,
                             std::string_view terms) {
  std::string row(80, ' ');
  for (int column : {9, 27, 45, 64}) row[static_cast<std::size_t>(column - 1)] = '\xB3';
  const auto put = [&row](int column, std::string_view text) {
    row.replace(static_cast<std::size_t>(column - 1), text.size(), text);
  };
  put(3, entry);
  put(12, series);
  put(30, exact);
  put(50, error);
  put(71 - static_cast<int>(terms.size()), terms);
  row.erase(row.find_last_not_of(' ') + 1);
  return row;
}

// Runs body on the platform until it asks for a key after the scripted ones, so that the test
// sees the screen while the program waits.
inline ::testing::AssertionResult runs_until_waiting(numdemo::testing::MemoryPlatform& platform,
                                                     const std::function<void()>& body) {
  try {
    const int code = numdemo::testing::run_on(platform, body);
    return ::testing::AssertionFailure()
           << "the program ended with " << code << " instead of waiting for a key\n"
           << platform.screen_dump_text();
  } catch (const numdemo::testing::KeysExhausted&) {
    return ::testing::AssertionSuccess();
  }
}

}  // namespace exp_series_test
