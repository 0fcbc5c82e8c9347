// A glyph table filled from one of the built-in glyph sets.
#include "numdemo/terminal/glyph_table.hpp"

#include <cstddef>

namespace numdemo::terminal {

GlyphTable::GlyphTable(GlyphSet set) {
  for (std::size_t code = 0; code < entries_.size(); ++code) {
    const std::string_view bytes = glyph(static_cast<std::uint8_t>(code), set);
    Entry& entry = entries_[code];
    for (std::size_t i = 0; i < bytes.size() && i < entry.bytes.size(); ++i) {
      entry.bytes[i] = bytes[i];
    }
    entry.size = static_cast<std::uint8_t>(bytes.size());
  }
}

}  // namespace numdemo::terminal
