// read_integer: the typed token, its conversion, error 106 and the lines around it.
#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>

#include "console_fixture.hpp"
#include "numdemo/console.hpp"
#include "numdemo/integer_conversion.hpp"
#include "numdemo/run_time_error.hpp"

namespace console_test {
namespace {

using namespace numdemo;

// A typed line and the value read_integer gives for it; nothing for error 106.
struct TypedNumber {
  // Holds the line without its Enter, which the test adds.
  std::string line;
  std::optional<std::int16_t> value;
};

// The result is the low 16 bits of a 32-bit value: 2147483647 is 7FFFFFFF in hexadecimal, and its
// FFFF reads as -1. A decimal magnitude may go up to 2147483647, so -2147483648 is an error, while
// hexadecimal may use all 32 bits: -$FFFFFFFF gives 1. A sign comes before the $, and at least one
// digit must follow. Only the first 32 characters of the token count, so a 5 or even an x after 32
// zeros is cut off and the result is 0.
const TypedNumber typed_numbers[] = {
    {"  42  ", 42},
    {"+7", 7},
    {"-0", 0},
    {"$1F", 31},
    {"$1f", 31},
    {"-$10", -16},
    {"+$aB", 171},
    {"12 34", 12},
    {"007", 7},
    {"2147483647", -1},
    {"-2147483647", 1},
    {"32768", -32768},
    {"32767", 32767},
    {"-32769", 32767},
    {"65536", 0},
    {"65537", 1},
    {"$FFFF", -1},
    {"$FFFFFFFF", -1},
    {"$0000000000FFFFFFFF", -1},
    {"$80000000", 0},
    {"-$80000000", 0},
    {"-$FFFFFFFF", 1},
    {"$7FFF8000", -32768},
    {std::string(32, '0') + "5", 0},
    {std::string(31, '0') + "5", 5},
    {std::string(32, '0') + "x", 0},
    {"12x", std::nullopt},
    {"1.5", std::nullopt},
    {"1e3", std::nullopt},
    {"-", std::nullopt},
    {"$", std::nullopt},
    {"+$", std::nullopt},
    {"-$", std::nullopt},
    {"$1G", std::nullopt},
    {"2147483648", std::nullopt},
    {"-2147483648", std::nullopt},
    {"99999999999999999999", std::nullopt},
    {"$100000000", std::nullopt},
    {"$1FFFFFFFF", std::nullopt},
    {"+-5", std::nullopt},
    {"--5", std::nullopt},
    {"5-", std::nullopt},
    {"$-5", std::nullopt},
    {"$$5", std::nullopt},
    {"0x10", std::nullopt},
    {"\xFF", std::nullopt},
    {"1\xFF", std::nullopt},
};

TEST(ReadInteger, ConvertsTheTypedTokenOrStopsWith106) {
  for (const TypedNumber& c : typed_numbers) {
    nt::MemoryPlatform platform;
    platform.type(c.line + "\r");
    // Stays empty when the error ends the body before the assignment, which is how the failing
    // cases show that no value came back.
    std::optional<std::int16_t> read;
    const int exit_code = nt::run_on(platform, [&] {
      clear_screen();
      read = read_integer();
    });
    if (c.value) {
      EXPECT_EQ(exit_code, 0) << c.line;
      EXPECT_EQ(read, c.value) << c.line;
      EXPECT_EQ(platform.standard_output(), "") << c.line;
    } else {
      EXPECT_EQ(exit_code, 106) << c.line;
      EXPECT_FALSE(read.has_value()) << c.line;
      // Only the start is compared, because the place depends on where the call lies in the built
      // program.
      EXPECT_TRUE(platform.standard_output().starts_with("Runtime error 106 at ")) << c.line;
    }
  }
}

// A cut to 32 characters would leave only zeros of the first token and give 0 instead of 12.
TEST(IntegerConversion, TakesTheTokenAloneWithoutTheLengthCut) {
  // The cut to 32 characters is read_integer's; the conversion sees the whole token.
  EXPECT_EQ(convert_integer_token(std::string(40, '0') + "12"), 12);
  EXPECT_EQ(convert_integer_token(""), std::nullopt);
  EXPECT_EQ(convert_integer_token("+"), std::nullopt);
  // Skipping leading blanks is also left to read_integer, which accepts "  42  "; here a blank is
  // an invalid character.
  EXPECT_EQ(convert_integer_token(" 1"), std::nullopt);
}

TEST(IntegerConversion, AgreesWithTheDecimalAndHexadecimalTextOfEveryBoundary) {
  // Values near the 16- and 32-bit edges, written both ways: the result is always the low 16
  // bits of the value.
  const std::int64_t values[] = {0,     1,      255,    256,     32767,      32768,
                                 65535, 65536,  65537,  1234567, 0x7FFFFFFE, 0x7FFFFFFF,
                                 -1,    -32768, -32769, -65536,  -65537,     -0x7FFFFFFF};
  for (const std::int64_t v : values) {
    // The mask works on the two's complement form, so -32769 becomes 7FFF in hexadecimal, which is
    // 32767.
    const auto low = static_cast<std::int16_t>(static_cast<std::uint16_t>(v & 0xFFFF));
    EXPECT_EQ(convert_integer_token(std::to_string(v)), low) << v;
    // The negation cannot overflow, since the values lie within 32 bits and are held in 64.
    const std::uint64_t magnitude = static_cast<std::uint64_t>(v < 0 ? -v : v);
    // The longest text is a sign, the $, eight digits and the closing null, 11 characters in all.
    char hex[20];
    std::snprintf(hex, sizeof hex, "%s$%llx", v < 0 ? "-" : "",
                  static_cast<unsigned long long>(magnitude));
    EXPECT_EQ(convert_integer_token(hex), low) << hex;
    // This second form tries upper-case digits, leading zeros and a plus sign. The sign of v is
    // dropped, so the expected value comes from the magnitude: -65537 is tested as +$00010001 and
    // gives 1.
    std::snprintf(hex, sizeof hex, "+$%08llX", static_cast<unsigned long long>(magnitude));
    EXPECT_EQ(convert_integer_token(hex),
              static_cast<std::int16_t>(static_cast<std::uint16_t>(magnitude & 0xFFFF)))
        << hex;
  }
}

TEST_F(ConsoleTest, EmptyAndBlankLinesDoNotEndTheInput) {
  // The first two lines hold no token, so a single call reads on through three Enters before it
  // has a number.
  platform.type("\r   \r  -12  \r");
  EXPECT_EQ(read_integer(), -12);
  EXPECT_TRUE(platform.shows_row(1, ""));
  // The leading blanks are skipped in the conversion only; they stay on the display as typed.
  EXPECT_TRUE(platform.shows_row(3, "  -12"));
  EXPECT_TRUE(platform.shows_cursor(1, 4));
}

TEST_F(ConsoleTest, TheRestOfTheLineIsConsumed) {
  // The 34 is neither an error nor kept for the next call, which starts with a new line.
  platform.type("12 34\r56\r");
  EXPECT_EQ(read_integer(), 12);
  EXPECT_EQ(read_integer(), 56);
  EXPECT_EQ(platform.keys_waiting(), 0u);
}

TEST_F(ConsoleTest, ALineReadForANumberCanBeRecalled) {
  // Numbers go through the same line editor as read_line: after the 2, Ctrl-F takes "00" from the
  // remembered "100".
  platform.type("100\r2\x06\r");
  EXPECT_EQ(read_integer(), 100);
  EXPECT_EQ(read_integer(), 200);
}

TEST(ReadIntegerError, TheMessageFollowsTheInputOnTheRowBelow) {
  nt::MemoryPlatform platform;
  platform.type("1.5\r");
  const int exit_code = nt::run_on(platform, [] {
    clear_screen();
    go_to_xy(1, 25);
    write_text("n = ");
    read_integer();
  });
  EXPECT_EQ(exit_code, 106);
  // The Enter scrolled; the message starts in column 1 of the bottom row.
  EXPECT_TRUE(platform.shows_row(24, "n = 1.5"));
  EXPECT_TRUE(platform.shows_cursor(1, 25));
  EXPECT_TRUE(platform.handed_back());
}

// Two call sites of read_integer, kept apart; the barrier after each call keeps it from
// becoming a jump whose return address would be somewhere else.
[[gnu::noinline]] std::int16_t read_at_first_site() {
  const std::int16_t value = read_integer();
  asm volatile("" ::: "memory");
  return value;
}

[[gnu::noinline]] std::int16_t read_at_second_site() {
  const std::int16_t value = read_integer();
  asm volatile("" ::: "memory");
  return value;
}

// Runs one call site on a bad number and returns the place carried by the error. The exception is
// caught here directly, because run_on would turn it into an exit code and a message.
std::uint32_t place_of_bad_number(std::int16_t (*site)()) {
  nt::MemoryPlatform platform;
  console_start(platform);
  platform.type("bad\r");
  std::uint32_t place = 0;
  try {
    site();
    ADD_FAILURE() << "no error";
  } catch (const RunTimeError& error) {
    EXPECT_EQ(error.error_number(), 106);
    place = error.place();
  }
  // Both the normal path and the catch come through here, so the console is reset before the local
  // platform is destroyed.
  console_reset();
  return place;
}

TEST(ReadIntegerError, ThePlaceIsTheCallersCall) {
  const std::uint32_t first = place_of_bad_number(&read_at_first_site);
  const std::uint32_t second = place_of_bad_number(&read_at_second_site);
  EXPECT_NE(first, second);
  // A repeated call from the same site gives the same place, so it depends on the site and not on
  // the run.
  EXPECT_EQ(place_of_bad_number(&read_at_first_site), first);
  // The return address lies inside the function that made the call.
  const std::uint32_t first_start = code_place(reinterpret_cast<const void*>(&read_at_first_site));
  // code_place brings a function's address into the form that place() uses, which makes the two
  // comparable.
  const std::uint32_t second_start =
      code_place(reinterpret_cast<const void*>(&read_at_second_site));
  // The comparison is strict because a return address lies behind the call instruction, and so
  // behind the function's first byte. The upper bound rules out a place in some distant function,
  // such as read_integer's own code.
  EXPECT_GT(first, first_start);
  EXPECT_LT(first, first_start + 512);
  EXPECT_GT(second, second_start);
  EXPECT_LT(second, second_start + 512);
}

}  // namespace
}  // namespace console_test
