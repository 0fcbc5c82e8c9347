// Terminal settings (termios) compared and described, for tests that check that a program
// hands the terminal back as it found it.
#pragma once

#include <gtest/gtest.h>
#include <termios.h>

#include <string>

namespace numdemo::testing {

// Settings compared field by field: flags, control characters and speeds.
bool same_terminal_settings(const termios& a, const termios& b);
// The flags and control characters in hexadecimal, for failure messages.
std::string describe_terminal_settings(const termios& settings);
// The gtest form of same_terminal_settings, whose failure message describes both.
::testing::AssertionResult settings_equal(const termios& expected, const termios& actual);

}  // namespace numdemo::testing
