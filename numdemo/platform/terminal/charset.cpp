// The charset tables, built through iconv: each glyph's UTF-8 converted into the charset, and
// each byte of the charset from 0x80 on converted back into a character.
#include "numdemo/terminal/charset.hpp"

#include <iconv.h>

#include <cstddef>

namespace numdemo::terminal {

namespace {

// One iconv conversion, closed when it goes.
class Conversion {
 public:
  Conversion(const std::string& to, const std::string& from)
      : descriptor_(iconv_open(to.c_str(), from.c_str())) {}
  ~Conversion() {
    if (valid()) iconv_close(descriptor_);
  }
  Conversion(const Conversion&) = delete;
  Conversion& operator=(const Conversion&) = delete;

  bool valid() const { return descriptor_ != reinterpret_cast<iconv_t>(-1); }

  // Converts the bytes whole, from the initial shift state back to it, into `out`; the number
  // of bytes written, or nothing when some of the input has no form in the target or the
  // result does not fit.
  std::optional<std::size_t> convert(std::string_view in, std::array<char, 16>& out) {
    iconv(descriptor_, nullptr, nullptr, nullptr, nullptr);
    char* in_next = const_cast<char*>(in.data());  // iconv's signature; the input is not written
    std::size_t in_left = in.size();
    char* out_next = out.data();
    std::size_t out_left = out.size();
    if (iconv(descriptor_, &in_next, &in_left, &out_next, &out_left) ==
            static_cast<std::size_t>(-1) ||
        in_left != 0) {
      return std::nullopt;
    }
    // A stateful charset may owe a sequence back to its initial state.
    if (iconv(descriptor_, nullptr, nullptr, &out_next, &out_left) ==
        static_cast<std::size_t>(-1)) {
      return std::nullopt;
    }
    return out.size() - out_left;
  }

 private:
  iconv_t descriptor_;
};

}  // namespace

bool is_plain_charset_name(std::string_view name) {
  if (name.empty() || name.size() > 40) return false;
  for (char c : name) {
    const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    const bool digit = c >= '0' && c <= '9';
    if (!letter && !digit && c != '.' && c != '_' && c != '-' && c != ':' && c != '+') return false;
  }
  return true;
}

TerminalCharset utf8_charset() {
  return TerminalCharset{true, GlyphTable(GlyphSet::utf8), {}};
}

TerminalCharset ascii_charset() {
  return TerminalCharset{false, GlyphTable(GlyphSet::ascii), {}};
}

std::optional<TerminalCharset> charset_through_iconv(std::string_view codeset) {
  if (!is_plain_charset_name(codeset)) return std::nullopt;
  const std::string name(codeset);
  Conversion to_charset(name, "UTF-8");
  Conversion from_charset("UTF-32LE", name);
  if (!to_charset.valid() || !from_charset.valid()) return std::nullopt;

  TerminalCharset charset = ascii_charset();
  std::array<char, 16> out{};
  for (unsigned code = 0; code < 256; ++code) {
    const auto byte_code = static_cast<std::uint8_t>(code);
    const std::optional<std::size_t> length =
        to_charset.convert(glyph(byte_code, GlyphSet::utf8), out);
    if (code >= 0x20 && code < 0x7F) {
      // Printable ASCII must stay itself, or the screen and the escape sequences would not read.
      if (length != 1u || out[0] != static_cast<char>(code)) return std::nullopt;
      continue;
    }
    // A glyph beyond ASCII takes a byte beyond ASCII: an ASCII byte that some charset uses
    // for it as well (EUC-JP's yen sign on the backslash) shows as the ASCII character on
    // most terminals.
    if (length == 1u && static_cast<unsigned char>(out[0]) >= 0x80) {
      charset.glyphs.show_as(byte_code, out[0]);
    }
  }

  for (unsigned byte = 0x80; byte < 0x100; ++byte) {
    const char typed = static_cast<char>(byte);
    // A lead byte of a several-byte character converts to nothing on its own: it is ignored.
    if (from_charset.convert(std::string_view(&typed, 1), out) != 4u) continue;
    char32_t character = 0;
    for (int i = 3; i >= 0; --i) {
      character = (character << 8) | static_cast<unsigned char>(out[static_cast<std::size_t>(i)]);
    }
    charset.typed[byte - 0x80] = code_page_437_byte(character).value_or(0);
  }
  return charset;
}

}  // namespace numdemo::terminal
