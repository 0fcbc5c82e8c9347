// The frame buffer: bytes gathered for one write.
#include <algorithm>

#include "numdemo/terminal/renderer.hpp"

namespace numdemo::terminal {

void FrameBuffer::reserve(std::size_t capacity) {
  // Bytes still held go out first, because assign overwrites them.
  send();
  bytes_.assign(capacity, '\0');
}

void FrameBuffer::append(std::string_view bytes) {
  if (used_ + bytes.size() > bytes_.size()) {
    send();
    // With capacity 8 and 5 bytes held, 4 more wait in the emptied buffer, while 9 go straight to
    // the sink, still in order.
    if (bytes.size() > bytes_.size()) {
      sink_.send(bytes);
      return;
    }
  }
  std::copy(bytes.begin(), bytes.end(), bytes_.begin() + static_cast<std::ptrdiff_t>(used_));
  used_ += bytes.size();
}

void FrameBuffer::send() {
  if (used_ == 0) return;
  const std::string_view frame = held();
  used_ = 0;
  sink_.send(frame);
}

}  // namespace numdemo::terminal
