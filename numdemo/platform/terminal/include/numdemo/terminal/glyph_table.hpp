// The glyph table a renderer sends: for each code page 437 byte, the bytes of the terminal's
// charset that show it.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "numdemo/code_page_437.hpp"

namespace numdemo::terminal {

// For each code page 437 byte, the 1 to 3 bytes that show its glyph; never a control character.
class GlyphTable {
 public:
  explicit GlyphTable(GlyphSet set = GlyphSet::utf8);

  std::string_view operator[](std::uint8_t code) const {
    return {entries_[code].bytes.data(), entries_[code].size};
  }
  // Shows the code as this one byte from now on.
  void show_as(std::uint8_t code, char byte) { entries_[code] = {{byte, 0, 0}, 1}; }

  friend bool operator==(const GlyphTable&, const GlyphTable&) = default;

 private:
  struct Entry {
    std::array<char, 3> bytes{};
    std::uint8_t size = 0;
    friend bool operator==(const Entry&, const Entry&) = default;
  };
  std::array<Entry, 256> entries_{};
};

}  // namespace numdemo::terminal
