// The tables module, from the code page 437 table of the terminal platform and the shared table
// of PC keys.
#include "numdemo/web/tables_module.hpp"

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string_view>

#include "numdemo/code_page_437.hpp"
#include "numdemo/pc_keys.hpp"

namespace numdemo::web {

namespace {

std::string hex(std::uint32_t value, int digits) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%0*X", digits, static_cast<unsigned>(value));
  return text;
}

void append_glyphs(std::string& out) {
  out += "// The glyph of each code page 437 byte as a Unicode code point; index = byte.\n";
  out += "export const glyphs = [\n";
  for (unsigned code = 0; code < 256; ++code) {
    out += code % 8 == 0 ? "  " : " ";
    out += hex(static_cast<std::uint32_t>(glyph_character(static_cast<std::uint8_t>(code))), 4);
    out += ",";
    if (code % 8 == 7) out += "\n";
  }
  out += "];\n";
}

// The characters that stand for a byte whose glyph they only resemble: every code point of the
// Basic Multilingual Plane that the reverse lookup maps to a byte with another glyph.
void append_look_alikes(std::string& out) {
  out += "\n// Characters a keyboard may send for a glyph they resemble: code point -> byte.\n";
  out += "export const lookAlikes = {\n";
  for (char32_t c = 0x80; c <= 0xFFFF; ++c) {
    const std::optional<std::uint8_t> code = code_page_437_byte(c);
    if (!code || glyph_character(*code) == c) continue;
    out += "  " + hex(static_cast<std::uint32_t>(c), 4) + ": " + hex(*code, 2) + ",\n";
  }
  out += "};\n";
}

void append_keys(std::string& out) {
  out += "\n// The special keys by KeyboardEvent.key: the PC scan code; their character is 0.\n";
  out += "export const specialKeys = {\n";
  for (const PcKey& key : special_keys) {
    out += "  " + std::string(key.name) + ": " + std::to_string(key.scan_code) + ",\n";
  }
  out += "};\n";
  out += "\n// Keys with a character that also carry a scan code: [character, scan code].\n";
  out += "export const characterKeys = {\n";
  for (const PcKey& key : character_keys) {
    out += "  " + std::string(key.name) + ": [" + std::to_string(key.character) + ", " +
           std::to_string(key.scan_code) + "],\n";
  }
  out += "};\n";
}

}  // namespace

std::string tables_module() {
  std::string out =
      "// The screen's glyphs and the keyboard's codes, written at build time from the C++ tables\n"
      "// of numdemo by write_tables_module. Do not edit: change the C++ tables instead.\n\n";
  append_glyphs(out);
  append_look_alikes(out);
  append_keys(out);
  return out;
}

}  // namespace numdemo::web
