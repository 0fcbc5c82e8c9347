/*
 * Runs comparison_screen on an in-memory terminal and compares rows, cursor position, bells and
 * scrolls with fixed expectations. A test queues its keys on a MemoryPlatform first, then starts
 * the screen, which consumes them as it asks. Where the screen should stay open,
 * runs_until_waiting turns the request for a key beyond the queue into success, and the checks
 * read the screen as it stands at that wait. The empty-entry test calls run_on directly, because
 * there the screen has to return. Readable UTF-8 expectations pass through cp437 before they meet
 * the screen's bytes, while table_row already delivers such bytes.
 */
#include "exp_series/comparison_screen.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exp_series/series_variant.hpp"
#include "screen_fixture.hpp"
#include "support/memory_platform.hpp"

namespace {

using exp_series::comparison_screen;
using exp_series::SeriesVariant;
using exp_series::stable_variant;
using exp_series::unstable_variant;
using exp_series_test::cp437;
using exp_series_test::empty_row_utf8;
using exp_series_test::runs_until_waiting;
using exp_series_test::table_row;
using numdemo::testing::MemoryPlatform;

// Index 0 is screen row 2, so row r is found at r - 2. Row 1 is left out because its title depends
// on the variant. The scrolling test indexes this list too, so its order matters there as well.
const std::vector<std::string> head_rows_2_to_8 = {
    "***********************************************************",
    "            Eingabe : -50 <= x <= 80 ; Ausstieg mit \"ENTER\"",
    "",
    "        │Näherung: Reihe  │ \"exakter\" Wert  │   relativer      │     n",
    "  x-Wert│bis zum n.Glied  │  (Rechnerwert)  │   Fehler (%)     │(Gliederzahl)",
    "────────┼─────────────────┼─────────────────┼──────────────────┼──────────────",
    empty_row_utf8,
};

// The callable keeps a reference to the variant, not a copy, so the variant must outlive it. The
// callers pass the namespace-level variants, never a temporary.
std::function<void()> screen_of(const SeriesVariant& variant) {
  return [&variant] { comparison_screen(variant); };
}

struct HeadCase {
  const char* name;
  const SeriesVariant* variant;
  const char* title;
};

class Head : public testing::TestWithParam<HeadCase> {};

TEST_P(Head, FillsRowsOneToEightAndWaitsInColumnThreeOfRowEight) {
  MemoryPlatform platform;
  ASSERT_TRUE(runs_until_waiting(platform, screen_of(*GetParam().variant)));
  EXPECT_TRUE(platform.shows_row(1, cp437(GetParam().title)));
  for (int row = 2; row <= 8; ++row) {
    EXPECT_TRUE(
        platform.shows_row(row, cp437(head_rows_2_to_8[static_cast<std::size_t>(row - 2)])));
  }
  // The blank after the last separator belongs to the row too.
  EXPECT_EQ(platform.row(8).substr(0, 65), cp437(empty_row_utf8) + " ");
  // Only one blank table row is prepared at a time; the rows below it stay empty until an entry is
  // completed.
  for (int row = 9; row <= 25; ++row) EXPECT_TRUE(platform.shows_row(row, ""));
  EXPECT_TRUE(platform.shows_cursor(3, 8));
}

INSTANTIATE_TEST_SUITE_P(
    BothVariants, Head,
    testing::Values(HeadCase{"unstable", &unstable_variant,
                             "Berechnung von e^x  über die Taylorreihe- unstabile Version"},
                    HeadCase{"stable", &stable_variant,
                             "Berechnung von e^x  über die Taylorreihe- stabile Version"}),
    [](const testing::TestParamInfo<HeadCase>& param) { return std::string(param.param.name); });

// One entry on the first row, and the fields the screen writes for it.
struct RowCase {
  // The text fields have fixed widths: 14 characters for series and exact, 9 for error and 5 for
  // terms. Their leading blanks count, since a positive number keeps the place of the sign.
  const char* entry;
  const SeriesVariant* variant;
  const char* series;
  const char* exact;
  const char* error;
  const char* terms;
};

class ResultRow : public testing::TestWithParam<RowCase> {};

TEST_P(ResultRow, ShowsSeriesExactErrorAndTerms) {
  const RowCase& c = GetParam();
  MemoryPlatform platform;
  platform.type(std::string(c.entry) + "\r");
  ASSERT_TRUE(runs_until_waiting(platform, screen_of(*c.variant)));
  const std::string row = platform.row(8);
  // Offsets are zero-based, so 11 is column 12. The separate field checks name the wrong value on
  // failure; the whole-row check after them also covers the entry, the separators and stray
  // characters.
  EXPECT_EQ(row.substr(11, 14), c.series);
  EXPECT_EQ(row.substr(29, 14), c.exact);
  EXPECT_EQ(row.substr(49, 9), c.error);
  EXPECT_EQ(row.substr(65, 5), c.terms);
  EXPECT_TRUE(platform.shows_row(8, table_row(c.entry, c.series, c.exact, c.error, c.terms)));
  // The next entry is read on a fresh row below.
  EXPECT_TRUE(platform.shows_row(9, cp437(empty_row_utf8)));
  EXPECT_TRUE(platform.shows_cursor(3, 9));
  EXPECT_EQ(platform.bells(), 0);
}

const SeriesVariant* const U = &unstable_variant;
const SeriesVariant* const S = &stable_variant;

// The error comes from unrounded values: for 1 the unstable variant prints the same digits as the
// exact value, yet shows 1.00E-06. For -10 the printed digits suffice: (4.5399930 - 4.5245942) /
// 4.5399930 * 100 is about 0.339, shown as 3.39E-01.
INSTANTIATE_TEST_SUITE_P(
    BothVariants, ResultRow,
    testing::Values(RowCase{"0", U, " 1.0000000E+00", " 1.0000000E+00", " 0.00E+00", "    1"},
                    RowCase{"0", S, " 1.0000000E+00", " 1.0000000E+00", " 0.00E+00", "    1"},
                    RowCase{"1", U, " 2.7182818E+00", " 2.7182818E+00", " 1.00E-06", "   10"},
                    RowCase{"1", S, " 2.7182818E+00", " 2.7182818E+00", " 0.00E+00", "   15"},
                    RowCase{"-10", U, " 4.5245942E-05", " 4.5399930E-05", " 3.39E-01", "   37"},
                    RowCase{"-10", S, " 4.5399930E-05", " 4.5399930E-05", " 1.34E-09", "   13"},
                    RowCase{"-20", U, "-2.1478870E-05", " 2.0611536E-09", " 1.04E+06", "   65"},
                    RowCase{"-50", U, "-1.5480801E+08", " 1.9287498E-22", " 8.03E+31", "  146"},
                    RowCase{"-50", S, " 1.9287498E-22", " 1.9287498E-22", " 7.79E-09", "   14"},
                    RowCase{"80", U, " 5.5406224E+34", " 5.5406224E+34", " 2.18E-09", "  228"},
                    RowCase{"80", S, " 5.5406224E+34", " 5.5406224E+34", " 1.13E-08", "   13"}));

// Whether an entry is taken is decided on the converted value and on the whole text being a
// number; a taken one moves on to the next row, a rejected one is read again in place.
struct EntryCase {
  const char* entry;
  bool accepted;
};

class Entry : public testing::TestWithParam<EntryCase> {};

TEST_P(Entry, IsTakenOrWipedWithTheBell) {
  const EntryCase& c = GetParam();
  MemoryPlatform platform;
  platform.type(std::string(c.entry) + "\r");
  ASSERT_TRUE(runs_until_waiting(platform, screen_of(unstable_variant)));
  if (c.accepted) {
    EXPECT_EQ(platform.bells(), 0);
    EXPECT_TRUE(platform.shows_cursor(3, 9));
    // A filled terms field proves that the row was calculated, not merely left behind by the
    // cursor.
    EXPECT_NE(platform.row(8).substr(65, 5), "     ");
  } else {
    EXPECT_EQ(platform.bells(), 1);
    // The typed text is gone, also where it ran over a separator, and the row is read again.
    EXPECT_EQ(platform.row(8), cp437(empty_row_utf8) + std::string(16, ' '));
    EXPECT_TRUE(platform.shows_row(9, ""));
    EXPECT_TRUE(platform.shows_cursor(3, 8));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Bounds, Entry,
    testing::Values(EntryCase{"-50", true}, EntryCase{"80", true}, EntryCase{"-50.001", false},
                    EntryCase{"80.001", false}, EntryCase{"-51", false}, EntryCase{"81", false},
                    // Converts to exactly 80.0: the thirteenth digit is rounded away.
                    EntryCase{"80.00000000001", true}, EntryCase{"80.0000000001", false}));

// Leading blanks are accepted, trailing ones are not. An entry of blanks alone is rejected with
// the bell, unlike an empty one, which leaves the screen. 1e1 is 10 and within bounds; 1e2 is a
// number too, but 100 exceeds 80. The last text runs from column 3 across the separator in column
// 9, so wiping it must restore that separator.
INSTANTIATE_TEST_SUITE_P(Texts, Entry,
                         testing::Values(EntryCase{"abc", false}, EntryCase{"   ", false},
                                         EntryCase{"  5", true}, EntryCase{"5 ", false},
                                         EntryCase{"1,5", false}, EntryCase{"1e1", true},
                                         EntryCase{"1e2", false},
                                         EntryCase{"12345678901234567890x", false}));

TEST(ComparisonScreen, RejectedEntryIsReadAgainAtTheSamePlace) {
  MemoryPlatform platform;
  platform.type("abc\r1\r");
  ASSERT_TRUE(runs_until_waiting(platform, screen_of(unstable_variant)));
  EXPECT_EQ(platform.bells(), 1);
  EXPECT_TRUE(platform.shows_row(
      8, table_row("1", " 2.7182818E+00", " 2.7182818E+00", " 1.00E-06", "   10")));
  // Row 9, not 10: the rejected entry used up no row.
  EXPECT_TRUE(platform.shows_cursor(3, 9));
}

// The entry stays as typed; the values overwrite what of it reaches column 12.
TEST(ComparisonScreen, LongEntryRunsOverTheSeparatorUpToTheSeriesValue) {
  MemoryPlatform platform;
  // Ten characters from column 3 reach column 12, replacing the separator in column 9. The series
  // value starts in column 12 with its sign blank, which erases the last zero and leaves 1.0000000
  // visible.
  platform.type("1.00000000\r");
  ASSERT_TRUE(runs_until_waiting(platform, screen_of(stable_variant)));
  EXPECT_TRUE(platform.shows_row(
      8, cp437("  1.0000000 2.7182818E+00 │   2.7182818E+00 │     0.00E+00     │    15")));
}

TEST(ComparisonScreen, EmptyEntryReturnsWithoutWritingTheRow) {
  MemoryPlatform platform;
  platform.type("1\r\r");
  // A request for a further key would throw KeysExhausted out of run_on and fail the test, so
  // reaching the checks shows that the second return ended the screen.
  EXPECT_EQ(numdemo::testing::run_on(platform, screen_of(unstable_variant)), 0);
  EXPECT_EQ(platform.keys_waiting(), 0U);
  EXPECT_TRUE(platform.shows_row(9, cp437(empty_row_utf8)));
  EXPECT_TRUE(platform.shows_cursor(1, 10));
}

// Entries go down to row 24; from the 17th on, every completed row scrolls the table up by one,
// so that the next entry is read on row 24 again with row 25 empty.
TEST(ComparisonScreen, ScrollsOnceARowIsCompletedOnRowTwentyFour) {
  const std::string zero_row =
      table_row("0", " 1.0000000E+00", " 1.0000000E+00", " 0.00E+00", "    1");
  for (int entries : {16, 17, 18}) {
    SCOPED_TRACE(testing::Message() << entries << " entries");
    // A new platform for each count keeps scrolls and rows of the previous round out of the
    // figures.
    MemoryPlatform platform;
    for (int i = 0; i < entries; ++i) platform.type("0\r");
    ASSERT_TRUE(runs_until_waiting(platform, screen_of(stable_variant)));
    const int scrolled = entries > 16 ? entries - 16 : 0;
    // With 16 entries this is 8 + 16 - 0 = 24, with 17 it is 8 + 17 - 1 = 24, and with 18 again
    // 24.
    const int entry_row = 8 + entries - scrolled;
    EXPECT_EQ(platform.scrolls(), scrolled);
    EXPECT_TRUE(platform.shows_cursor(3, entry_row));
    EXPECT_TRUE(platform.shows_row(entry_row, cp437(empty_row_utf8)));
    EXPECT_TRUE(platform.shows_row(entry_row - 1, zero_row));
    EXPECT_TRUE(platform.shows_row(25, ""));
    // The head moves up with the table.
    const std::string first_row =
        scrolled == 0 ? cp437("Berechnung von e^x  über die Taylorreihe- stabile Version")
                      : head_rows_2_to_8[static_cast<std::size_t>(scrolled - 1)];
    // One scroll brings the line of asterisks to row 1, two bring the input hint. Both are plain
    // ASCII and need no cp437; later head rows with box characters would, should larger counts be
    // added.
    EXPECT_TRUE(platform.shows_row(1, first_row));
  }
}

}  // namespace
