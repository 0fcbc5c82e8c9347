// The tables module of the web edition against the C++ tables it is written from, and against
// what the terminal's key decoder makes of the same keys: a key or glyph that the page and the
// terminal disagree on shows up here.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "numdemo/code_page_437.hpp"
#include "numdemo/pc_keys.hpp"
#include "numdemo/terminal/key_decoder.hpp"
#include "numdemo/web/tables_module.hpp"

namespace numdemo::testing {
namespace {

// The body of `export const NAME = ...;`, up to the closing bracket at the start of a line.
std::string exported(const std::string& module, const std::string& name, char close) {
  const std::string head = "export const " + name + " = ";
  const std::size_t start = module.find(head);
  if (start == std::string::npos) return {};
  const std::size_t end = module.find(std::string("\n") + close + ";", start);
  if (end == std::string::npos) return {};
  return module.substr(start + head.size(), end - start - head.size() + 2);
}

std::vector<std::uint32_t> glyph_list(const std::string& module) {
  std::vector<std::uint32_t> glyphs;
  const std::string body = exported(module, "glyphs", ']');
  const std::regex number("0x([0-9A-F]+)");
  for (auto it = std::sregex_iterator(body.begin(), body.end(), number);
       it != std::sregex_iterator(); ++it) {
    glyphs.push_back(static_cast<std::uint32_t>(std::stoul((*it)[1], nullptr, 16)));
  }
  return glyphs;
}

// name: value pairs of an object, one to a line; a value is a number or [character, scan code].
std::map<std::string, std::string> object_entries(const std::string& module,
                                                  const std::string& name) {
  std::map<std::string, std::string> entries;
  const std::string body = exported(module, name, '}');
  const std::regex entry(R"(  ([0-9A-Za-z]+): (.*),)");
  std::size_t start = 0;
  for (std::size_t end; (end = body.find('\n', start)) != std::string::npos; start = end + 1) {
    std::smatch match;
    const std::string line = body.substr(start, end - start);
    if (std::regex_match(line, match, entry)) entries[match[1]] = match[2];
  }
  return entries;
}

std::optional<KeyEvent> decoded(std::string_view bytes, bool then_timeout = false) {
  terminal::KeyDecoder decoder;
  decoder.push(bytes);
  if (then_timeout) decoder.escape_timeout();
  std::optional<KeyEvent> key = decoder.pop();
  if (decoder.has_event()) return std::nullopt;  // one key, one event
  return key;
}

const std::string module = web::tables_module();

TEST(TablesModule, GlyphsAreTheCodePageTableInByteOrder) {
  const std::vector<std::uint32_t> glyphs = glyph_list(module);
  ASSERT_EQ(glyphs.size(), 256u);
  for (unsigned code = 0; code < 256; ++code) {
    EXPECT_EQ(glyphs[code],
              static_cast<std::uint32_t>(glyph_character(static_cast<std::uint8_t>(code))))
        << "byte " << code;
  }
  // The characters of the programs' texts, as the page must draw them.
  EXPECT_EQ(glyphs[0x84], 0x00E4u);  // a-umlaut
  EXPECT_EQ(glyphs[0xFB], 0x221Au);  // square root
  EXPECT_EQ(glyphs[0xFD], 0x00B2u);  // superscript two
  EXPECT_EQ(glyphs[0xC5], 0x253Cu);  // box cross
}

TEST(TablesModule, LookAlikesAreTheReverseLookupsThatNoGlyphShows) {
  const std::map<std::string, std::string> look_alikes = object_entries(module, "lookAlikes");
  ASSERT_FALSE(look_alikes.empty());
  for (const auto& [character, byte] : look_alikes) {
    const auto code_point = static_cast<char32_t>(std::stoul(character, nullptr, 16));
    const std::optional<std::uint8_t> expected = code_page_437_byte(code_point);
    ASSERT_TRUE(expected.has_value()) << character;
    EXPECT_EQ(std::stoul(byte, nullptr, 16), *expected) << character;
    EXPECT_NE(glyph_character(*expected), code_point) << character << " is a glyph";
  }
  // The sharp s typed as Greek beta, as on the terminal.
  EXPECT_EQ(look_alikes.at("0x03B2"), "0xE1");
}

TEST(TablesModule, SpecialKeysHaveTheScanCodesTheTerminalDecodes) {
  const std::map<std::string, std::string> keys = object_entries(module, "specialKeys");
  // One sequence an xterm sends for each key.
  const std::map<std::string, std::string_view> xterm = {
      {"F1", "\033OP"},        {"F2", "\033OQ"},         {"F3", "\033OR"},
      {"F4", "\033OS"},        {"F5", "\033[15~"},       {"F6", "\033[17~"},
      {"F7", "\033[18~"},      {"F8", "\033[19~"},       {"F9", "\033[20~"},
      {"F10", "\033[21~"},     {"F11", "\033[23~"},      {"F12", "\033[24~"},
      {"Home", "\033[H"},      {"ArrowUp", "\033[A"},    {"PageUp", "\033[5~"},
      {"ArrowLeft", "\033[D"}, {"ArrowRight", "\033[C"}, {"End", "\033[F"},
      {"ArrowDown", "\033[B"}, {"PageDown", "\033[6~"},  {"Insert", "\033[2~"},
      {"Delete", "\033[3~"},
  };
  ASSERT_EQ(keys.size(), xterm.size());
  for (const auto& [name, sequence] : xterm) {
    ASSERT_TRUE(keys.contains(name)) << name;
    const std::optional<KeyEvent> key = decoded(sequence);
    ASSERT_TRUE(key.has_value()) << name;
    EXPECT_EQ(key->character, 0) << name;
    EXPECT_EQ(keys.at(name), std::to_string(key->scan_code)) << name;
  }
  EXPECT_EQ(keys.at("F1"), "59");  // read_key gives 0, then 59
}

TEST(TablesModule, CharacterKeysCarryTheCodesOfTheTerminalsEnterBackspaceAndEscape) {
  const std::map<std::string, std::string> keys = object_entries(module, "characterKeys");
  const auto as_module_value = [](std::optional<KeyEvent> key) {
    return key ? "[" + std::to_string(key->character) + ", " + std::to_string(key->scan_code) + "]"
               : std::string("nothing");
  };
  ASSERT_EQ(keys.size(), 3u);
  EXPECT_EQ(keys.at("Enter"), as_module_value(decoded("\r")));
  EXPECT_EQ(keys.at("Backspace"), as_module_value(decoded("\x7F")));
  EXPECT_EQ(keys.at("Escape"), as_module_value(decoded("\033", true)));
  EXPECT_EQ(keys.at("Enter"), "[13, 28]");
}

TEST(TablesModule, EveryTableOfTheSharedHeaderIsExported) {
  for (const PcKey& key : special_keys) {
    EXPECT_NE(
        module.find("  " + std::string(key.name) + ": " + std::to_string(key.scan_code) + ",\n"),
        std::string::npos)
        << key.name;
  }
  for (const char* name : {"glyphs", "lookAlikes", "specialKeys", "characterKeys"}) {
    EXPECT_NE(module.find(std::string("export const ") + name + " = "), std::string::npos) << name;
  }
}

}  // namespace
}  // namespace numdemo::testing
