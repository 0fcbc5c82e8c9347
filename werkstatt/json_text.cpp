#include "werkstatt/json_text.hpp"

#include <algorithm>
#include <cstring>

namespace werkstatt {

void JsonText::separate() {
  if (after_key_) {
    after_key_ = false;
    return;
  }
  if (!first_in_container_.empty()) {
    if (first_in_container_.back() == '0') text_ += ',';
    first_in_container_.back() = '0';
  }
}

JsonText& JsonText::begin_object() {
  separate();
  text_ += '{';
  first_in_container_ += '1';
  return *this;
}

JsonText& JsonText::end_object() {
  text_ += '}';
  first_in_container_.pop_back();
  return *this;
}

JsonText& JsonText::begin_array() {
  separate();
  text_ += '[';
  first_in_container_ += '1';
  return *this;
}

JsonText& JsonText::end_array() {
  text_ += ']';
  first_in_container_.pop_back();
  return *this;
}

JsonText& JsonText::key(std::string_view name) {
  string(name);
  text_ += ':';
  after_key_ = true;
  return *this;
}

// The runs of characters that need no escape are appended whole: the answers are long (the
// series at x = 80 has some 40 000 characters), and a character at a time is a call each.
JsonText& JsonText::string(std::string_view text) {
  separate();
  static constexpr char hex[] = "0123456789abcdef";
  text_ += '"';
  std::size_t run = 0;  // where the characters not yet appended begin
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const auto byte = static_cast<unsigned char>(c);
    if (c != '"' && c != '\\' && byte >= 0x20) continue;  // UTF-8 passes as it is
    text_.append(text.substr(run, i - run));
    if (byte < 0x20) {
      const char escape[] = {'\\', 'u', '0', '0', hex[byte >> 4], hex[byte & 0xF]};
      text_.append(escape, sizeof escape);
    } else {
      const char escape[] = {'\\', c};
      text_.append(escape, sizeof escape);
    }
    run = i + 1;
  }
  text_.append(text.substr(run));
  text_ += '"';
  return *this;
}

JsonText& JsonText::integer(std::int64_t value) {
  separate();
  char digits[24];
  int count = 0;
  // The magnitude as unsigned, so that the most negative value has one too.
  std::uint64_t magnitude =
      value < 0 ? ~static_cast<std::uint64_t>(value) + 1 : static_cast<std::uint64_t>(value);
  do {
    digits[count++] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  if (value < 0) digits[count++] = '-';
  std::reverse(digits, digits + count);
  text_.append(digits, static_cast<std::size_t>(count));
  return *this;
}

JsonText& JsonText::boolean(bool value) {
  separate();
  text_ += value ? "true" : "false";
  return *this;
}

JsonText& JsonText::null() {
  separate();
  text_ += "null";
  return *this;
}

namespace {

void append_bits_hex(std::string& text, double value) {
  static constexpr char hex[] = "0123456789ABCDEF";
  std::uint64_t bits = 0;  // std::bit_cast is missing from the web build's library
  std::memcpy(&bits, &value, sizeof bits);
  char digits[16];
  for (int i = 0; i < 16; ++i) digits[i] = hex[(bits >> (60 - 4 * i)) & 0xF];
  text.append(digits, sizeof digits);
}

}  // namespace

JsonText& JsonText::number(double value) {
  separate();
  text_ += "\"#";
  append_bits_hex(text_, value);
  text_ += '"';
  return *this;
}

std::string double_bits_hex(double value) {
  std::string text;
  append_bits_hex(text, value);
  return text;
}

}  // namespace werkstatt
