// The JSON the pages parse: escapes where JSON needs them and nowhere else, whole numbers of any
// sign, doubles as their bits, and commas only between the elements of a container.
#include "werkstatt/json_text.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace {

TEST(JsonText, StringsEscapeQuotesBackslashesAndControlCharacters) {
  const struct {
    std::string text;
    std::string json;
  } cases[] = {
      {"", R"("")"},
      {"plain", R"("plain")"},
      {"\"", R"("\"")"},
      {"a\"b\\c", R"("a\"b\\c")"},
      {"\\end", R"("\\end")"},
      {"start\"", R"("start\"")"},
      {std::string("tab\tnul\0x", 9), R"("tab\u0009nul\u0000x")"},
      {"\x1f", R"("\u001f")"},
      {"„Zahl“ −50 ≤ x", "\"„Zahl“ −50 ≤ x\""},  // UTF-8 as it is
  };
  for (const auto& c : cases) {
    werkstatt::JsonText json;
    json.string(c.text);
    EXPECT_EQ(json.text(), c.json) << c.text;
  }
}

TEST(JsonText, IntegersOfEitherSignAndTheirExtremes) {
  werkstatt::JsonText json;
  json.begin_array()
      .integer(0)
      .integer(7)
      .integer(-7)
      .integer(1234567890)
      .integer(std::numeric_limits<std::int64_t>::max())
      .integer(std::numeric_limits<std::int64_t>::min())
      .end_array();
  EXPECT_EQ(json.text(), "[0,7,-7,1234567890,9223372036854775807,-9223372036854775808]");
}

TEST(JsonText, ObjectsNestAndDoublesAreTheirBits) {
  werkstatt::JsonText json;
  json.begin_object()
      .key("a")
      .number(1.0)
      .key("b")
      .begin_array()
      .number(-0.0)
      .begin_object()
      .end_object()
      .null()
      .end_array()
      .key("c\"")
      .boolean(false)
      .end_object();
  EXPECT_EQ(json.text(),
            R"({"a":"#3FF0000000000000","b":["#8000000000000000",{},null],"c\"":false})");
}

}  // namespace
