// The twelve hex digits of a Real6 and the way back, which real6_eval reads its operands with
// and the tests their byte dumps.
#include "numdemo/real6_hex.hpp"

#include <gtest/gtest.h>

#include <cctype>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "numdemo/real6.hpp"

namespace {

using numdemo::hex_digits;
using numdemo::Real6;
using numdemo::real6_from_hex;

// Every byte value in every position, so that each digit's place and weight is exercised.
TEST(Real6Hex, DigitsGoBackToTheSameBytesInEitherCase) {
  for (std::size_t position = 0; position < 6; ++position) {
    for (unsigned value = 0; value < 256; ++value) {
      Real6::Bytes bytes{0x81, 0x12, 0x34, 0x56, 0x78, 0x1A};
      bytes[position] = static_cast<std::uint8_t>(value);
      const std::string digits = hex_digits(Real6::from_bytes(bytes));
      std::string lower = digits;
      for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      for (const std::string& text : {digits, lower}) {
        const std::optional<Real6> back = real6_from_hex(text);
        ASSERT_TRUE(back.has_value()) << text;
        EXPECT_EQ(back->bytes(), bytes) << text;
      }
    }
  }
}

TEST(Real6Hex, StorageOrderIsTheOrderOfTheDigits) {
  EXPECT_EQ(real6_from_hex("810000000000")->bytes(), numdemo::real_one.bytes());
  EXPECT_EQ(real6_from_hex("8600000000C8")->bytes(), numdemo::real(-50).bytes());
  EXPECT_EQ(hex_digits(numdemo::real(-50)), "8600000000C8");
}

TEST(Real6Hex, AnythingButTwelveHexDigitsIsRefused) {
  for (const char* text :
       {"", "81000000000", "8100000000000", "81000000000G", "8100000000 0", " 810000000000",
        "0x8100000000", "-81000000000", "+81000000000", "81000000000g", "8100000000\n0"}) {
    EXPECT_EQ(real6_from_hex(text), std::nullopt) << '"' << text << '"';
  }
}

}  // namespace
