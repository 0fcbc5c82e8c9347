// The line editor under arbitrary key streams. The fuzz input chooses the display the console
// starts on (its size and the cursor's place, sizes below 80 x 25 included), then is the keys
// themselves, one byte a key; a 0 is a special key whose scan code is the next byte. Lines are
// read until every key has been used, the last one ended by an added Enter. Every line holds
// only codes of 32 and above and at most 126 characters, Enter leaves the cursor in column 1,
// and whenever the display is shown its cursor is on the screen.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_check.hpp"
#include "numdemo/console.hpp"
#include "support/memory_platform.hpp"

namespace {

using numdemo::fuzzing::quoted;

// The in-memory platform, checking the cursor of every screen it is shown.
class CursorCheckingPlatform : public numdemo::testing::MemoryPlatform {
 public:
  using MemoryPlatform::MemoryPlatform;

  void show(const numdemo::Screen& screen) override {
    FUZZ_CHECK(screen.cursor_column() >= 1 && screen.cursor_column() <= screen.columns() &&
                   screen.cursor_row() >= 1 && screen.cursor_row() <= screen.rows(),
               "the cursor stays on the screen", "cursor at column ", screen.cursor_column(),
               ", row ", screen.cursor_row(), " of ", screen.columns(), " x ", screen.rows());
    MemoryPlatform::show(screen);
  }
};

std::uint8_t take(const std::uint8_t*& data, std::size_t& size, std::uint8_t otherwise) {
  if (size == 0) return otherwise;
  --size;
  return *data++;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  numdemo::DisplayFacts facts;
  facts.columns = 60 + take(data, size, 20) % 80;
  facts.rows = 20 + take(data, size, 5) % 40;
  facts.cursor_column = take(data, size, 1);
  facts.cursor_row = take(data, size, 1);
  CursorCheckingPlatform platform(facts);

  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == 0 && i + 1 < size) {
      platform.press_special(data[++i]);
    } else {
      platform.push_key(numdemo::KeyEvent{data[i], 0});
    }
  }
  platform.type("\r");

  numdemo::Console console(platform);
  while (platform.keys_waiting() > 0) {
    const numdemo::Text line = console.read_line();
    FUZZ_CHECK(line.size() <= 126, "a line holds at most 126 characters", "a line of ", line.size(),
               ": ", quoted(line.view()));
    for (std::size_t i = 0; i < line.size(); ++i) {
      FUZZ_CHECK(static_cast<std::uint8_t>(line[i]) >= 32, "a line holds no code below 32",
                 quoted(line.view()));
    }
    FUZZ_CHECK(platform.cursor().first == 1, "Enter leaves the cursor in column 1", "column ",
               platform.cursor().first);
  }
  return 0;
}
