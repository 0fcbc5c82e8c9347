#include "werkstatt/json_text.hpp"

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

JsonText& JsonText::string(std::string_view text) {
  separate();
  static constexpr char hex[] = "0123456789abcdef";
  text_ += '"';
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      text_ += '\\';
      text_ += c;
    } else if (byte < 0x20) {
      text_ += "\\u00";
      text_ += hex[byte >> 4];
      text_ += hex[byte & 0xF];
    } else {
      text_ += c;  // UTF-8 passes as it is
    }
  }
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
  if (value < 0) text_ += '-';
  while (count > 0) text_ += digits[--count];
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
  for (int shift = 60; shift >= 0; shift -= 4) text += hex[(bits >> shift) & 0xF];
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
