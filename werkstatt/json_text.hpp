// A small JSON writer for the answers of the Werkstatt's WebAssembly module to its pages.
//
// Objects, arrays, strings (escaped as JSON requires), integers, booleans and null. A double is
// written as the string "#" followed by its 64 bits as 16 upper-case hex digits, which the pages
// turn back into the very same number as they read the answer: no digit is lost or invented on
// the way, and the module needs no conversion of binary floating point to decimal text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace werkstatt {

class JsonText {
 public:
  JsonText& begin_object();
  JsonText& end_object();
  JsonText& begin_array();
  JsonText& end_array();
  // The name of the next member of an object.
  JsonText& key(std::string_view name);

  JsonText& string(std::string_view text);
  JsonText& integer(std::int64_t value);
  JsonText& boolean(bool value);
  JsonText& null();
  JsonText& number(double value);

  const std::string& text() const { return text_; }

 private:
  // Before a value or a key: the comma after an earlier element of the same container.
  void separate();

  std::string text_;
  std::string first_in_container_;  // a 1 for each open container that has no element yet
  bool after_key_ = false;
};

// The 16 hex digits of a double's bits, as JsonText::number writes them after "#".
std::string double_bits_hex(double value);

}  // namespace werkstatt
