#include "exp_series/main_menu.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "screen_fixture.hpp"
#include "support/memory_platform.hpp"

namespace {

using exp_series_test::cp437;
using exp_series_test::runs_until_waiting;
using numdemo::testing::MemoryPlatform;

const char* const unstable_title = "Berechnung von e^x  über die Taylorreihe- unstabile Version";
const char* const stable_title = "Berechnung von e^x  über die Taylorreihe- stabile Version";

// The menu rows by number; every other row is blank.
const std::vector<std::pair<int, std::string>> menu_rows = {
    {7, "                             D E M O P R O G R A M M"},
    {10, "         Berechnung der Funktion e^x auf 2 Arten"},
    {12, "         Instabile Variante ........ <I>"},
    {14, "         Stabile Variante   ........ <S>"},
    {16, "         Ende .......................<ESC-Taste>"},
    {18, "                                     < >"},
    {24, "    Lehrprogramm zur Numerischen Mathematik"},
};

::testing::AssertionResult shows_menu_alone(const MemoryPlatform& platform) {
  std::size_t next = 0;
  for (int row = 1; row <= 25; ++row) {
    std::string expected;
    if (next < menu_rows.size() && menu_rows[next].first == row)
      expected = menu_rows[next++].second;
    if (auto shown = platform.shows_row(row, expected); !shown) return shown;
  }
  return platform.shows_cursor(39, 18);
}

void run_menu() {
  exp_series::main_menu();
}

TEST(MainMenu, ShowsItsTextsAndWaitsBetweenTheBrackets) {
  MemoryPlatform platform;
  ASSERT_TRUE(runs_until_waiting(platform, run_menu));
  EXPECT_TRUE(shows_menu_alone(platform));
  EXPECT_EQ(exp_series::credit_text.size(), 39U);
}

// A key script at the menu, and the screen it leads to: a variant's title with the cursor on
// the first entry, or the untouched menu.
struct KeyCase {
  const char* name;
  std::string keys;
  std::optional<std::uint8_t> special;  // pressed after keys
  const char* title;                    // nullptr: the menu is still shown
};

class MenuKeys : public testing::TestWithParam<KeyCase> {};

TEST_P(MenuKeys, StartAVariantOrAreIgnored) {
  const KeyCase& c = GetParam();
  MemoryPlatform platform;
  platform.type(c.keys);
  if (c.special) platform.press_special(*c.special);
  ASSERT_TRUE(runs_until_waiting(platform, run_menu));
  if (c.title != nullptr) {
    EXPECT_TRUE(platform.shows_row(1, cp437(c.title)));
    EXPECT_TRUE(platform.shows_cursor(3, 8));
  } else {
    EXPECT_TRUE(shows_menu_alone(platform));
  }
  EXPECT_EQ(platform.bells(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, MenuKeys,
    testing::Values(
        KeyCase{"lower_i", "i", {}, unstable_title}, KeyCase{"upper_i", "I", {}, unstable_title},
        KeyCase{"lower_s", "s", {}, stable_title}, KeyCase{"upper_s", "S", {}, stable_title},
        KeyCase{"other_keys", "xq1 \r\t\x03\x84", {}, nullptr},
        KeyCase{"other_keys_then_s", "xq1 \rs", {}, stable_title},
        // A special key is a 0, ignored, followed by its scan code taken as a character.
        KeyCase{"f1", "", 59, nullptr},              // F1: 59 is ';'
        KeyCase{"page_up", "", 73, unstable_title},  // PgUp: 73 is 'I'
        KeyCase{"delete", "", 83, stable_title},     // Del: 83 is 'S'
        // Escape while an entry is typed erases the entry and stays on the table.
        KeyCase{"escape_in_entry", "i12\x1b", {}, unstable_title}),
    [](const testing::TestParamInfo<KeyCase>& param) { return std::string(param.param.name); });

TEST(MainMenu, EmptyEntryReturnsToTheMenuOnAClearedScreen) {
  for (const char* keys : {"i\r", "S\r", "i1\r-50\r\r"}) {
    SCOPED_TRACE(keys);
    MemoryPlatform platform;
    platform.type(keys);
    ASSERT_TRUE(runs_until_waiting(platform, run_menu));
    EXPECT_TRUE(shows_menu_alone(platform));
  }
}

TEST(MainMenu, EscapeClearsTheScreenAndEndsWithZero) {
  for (const char* keys : {"\x1b", "xs1\r\r\x1b"}) {
    SCOPED_TRACE(keys);
    MemoryPlatform platform;
    platform.type(keys);
    EXPECT_EQ(numdemo::testing::run_on(platform, run_menu), 0);
    EXPECT_EQ(platform.keys_waiting(), 0U);
    for (int row = 1; row <= 25; ++row) EXPECT_TRUE(platform.shows_row(row, ""));
    EXPECT_TRUE(platform.shows_cursor(1, 1));
  }
}

}  // namespace
