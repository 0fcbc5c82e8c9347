// The key decoder under arbitrary bytes, with the Escape timeout at arbitrary points. It never
// crashes; one byte adds at most two events and a timeout at most one; after a timeout nothing
// is held partial; an event without a character carries a scan code; the Escape key never comes
// more often than ESC bytes went in. And probes of whole escape sequences, built from the
// syntax with fuzzed parameter, intermediate and final bytes and followed by a marker letter,
// give exactly the key the table of sequences names for them (nothing for an unknown one) and
// then the marker: nothing of a sequence's tail is ever typed.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "fuzz_check.hpp"
#include "numdemo/terminal/key_decoder.hpp"

namespace {

using numdemo::KeyEvent;
using numdemo::fuzzing::quoted;
using numdemo::terminal::InputEncoding;
using numdemo::terminal::KeyDecoder;

constexpr std::uint8_t esc = 0x1B;
constexpr KeyEvent escape_key{27, 1};

std::string describe(const std::vector<KeyEvent>& keys) {
  std::string text;
  for (KeyEvent key : keys) {
    text += "{" + std::to_string(key.character) + "," + std::to_string(key.scan_code) + "} ";
  }
  return text.empty() ? "nothing" : text;
}

class DecoderRun {
 public:
  explicit DecoderRun(InputEncoding encoding) : decoder_(encoding) {}

  // Pushes one byte; the events it adds go to `into`.
  void push(std::uint8_t byte, std::vector<KeyEvent>& into) {
    if (byte == esc) ++esc_bytes_;
    decoder_.push(byte);
    const std::size_t added = drain(into);
    FUZZ_CHECK(added <= 2, "one byte adds at most two events", "byte ", int{byte}, " added ",
               added);
  }

  void timeout(std::vector<KeyEvent>& into) {
    decoder_.escape_timeout();
    FUZZ_CHECK(!decoder_.holds_partial(), "after the timeout nothing is held partial");
    const std::size_t added = drain(into);
    FUZZ_CHECK(added <= 1, "a timeout adds at most one event", "added ", added);
  }

  // Pushes bytes without taking the events: a full queue drops new events and never grows.
  void push_without_reading(const std::string& bytes) {
    for (char c : bytes) {
      if (static_cast<std::uint8_t>(c) == esc) ++esc_bytes_;
      decoder_.push(static_cast<std::uint8_t>(c));
      FUZZ_CHECK(decoder_.free_space() <= KeyDecoder::capacity,
                 "the queue never outgrows its capacity", "free space ", decoder_.free_space());
    }
    std::vector<KeyEvent> ignored;
    drain(ignored);
  }

  void clear() {
    decoder_.clear();
    FUZZ_CHECK(!decoder_.has_event() && !decoder_.holds_partial(),
               "clear drops events and sequences");
  }

  // A whole escape sequence and a marker letter, pushed from the ground state: the events are
  // the sequence's key, if the table names one, and the marker.
  void probe(const std::string& sequence, char marker) {
    std::vector<KeyEvent> before;
    if (decoder_.holds_partial()) timeout(before);
    std::vector<KeyEvent> events;
    for (char c : sequence) push(static_cast<std::uint8_t>(c), events);
    push(static_cast<std::uint8_t>(marker), events);

    std::vector<KeyEvent> expected;
    if (const std::optional<KeyEvent> key = numdemo::terminal::key_for_sequence(sequence)) {
      expected.push_back(*key);
    }
    expected.push_back(KeyEvent{static_cast<std::uint8_t>(marker), 0});
    FUZZ_CHECK(events == expected, "a whole sequence gives its key or nothing, then the marker",
               quoted(sequence), " then ", marker, " gave ", describe(events), ", expected ",
               describe(expected));
  }

  void finish() {
    std::vector<KeyEvent> events;
    timeout(events);
    FUZZ_CHECK(escape_keys_ <= esc_bytes_, "the Escape key never comes more often than ESC",
               escape_keys_, " Escape keys from ", esc_bytes_, " ESC bytes");
  }

 private:
  std::size_t drain(std::vector<KeyEvent>& into) {
    std::size_t count = 0;
    while (const std::optional<KeyEvent> key = decoder_.pop()) {
      FUZZ_CHECK(key->character != 0 || key->scan_code != 0,
                 "an event without a character carries a scan code");
      if (*key == escape_key) ++escape_keys_;
      into.push_back(*key);
      ++count;
    }
    return count;
  }

  KeyDecoder decoder_;
  std::size_t esc_bytes_ = 0;
  std::size_t escape_keys_ = 0;
};

std::uint8_t byte_in(FuzzedDataProvider& input, std::uint8_t first, std::uint8_t last) {
  return input.ConsumeIntegralInRange<std::uint8_t>(first, last);
}

// An escape sequence as the syntax forms it: ESC [ parameters intermediates final (where "$"
// also ends it, as rxvt's shifted keys do), ESC O parameters final, or the Linux console's
// ESC [ [ final. Long runs of parameters make sequences beyond the decoder's store.
std::string fuzzed_sequence(FuzzedDataProvider& input) {
  std::string sequence = "\033";
  switch (input.ConsumeIntegralInRange(0, 2)) {
    case 0: {
      sequence += '[';
      const int parameters = input.ConsumeIntegralInRange(0, 20);
      for (int i = 0; i < parameters; ++i)
        sequence += static_cast<char>(byte_in(input, 0x30, 0x3F));
      const int intermediates = input.ConsumeIntegralInRange(0, 3);
      for (int i = 0; i < intermediates; ++i) {
        std::uint8_t b = byte_in(input, 0x20, 0x2F);
        if (b == '$') b = ' ';
        sequence += static_cast<char>(b);
      }
      std::uint8_t final_byte = input.ConsumeBool() ? '$' : byte_in(input, 0x40, 0x7E);
      // ESC [ [ begins the Linux form, not a final.
      if (final_byte == '[' && sequence.size() == 2) final_byte = '~';
      sequence += static_cast<char>(final_byte);
      break;
    }
    case 1: {
      sequence += 'O';
      const int parameters = input.ConsumeIntegralInRange(0, 20);
      for (int i = 0; i < parameters; ++i)
        sequence += static_cast<char>(byte_in(input, 0x30, 0x3F));
      sequence += static_cast<char>(byte_in(input, 0x40, 0x7E));
      break;
    }
    default:
      sequence += "[[";
      sequence += static_cast<char>(byte_in(input, 0x40, 0x7E));
      break;
  }
  return sequence;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  DecoderRun run(input.ConsumeBool() ? InputEncoding::latin1 : InputEncoding::utf8);
  std::vector<KeyEvent> events;
  while (input.remaining_bytes() > 0) {
    switch (input.ConsumeIntegralInRange(0, 7)) {
      case 0:
        run.timeout(events);
        break;
      case 1: {
        const std::string sequence = fuzzed_sequence(input);
        run.probe(sequence, static_cast<char>('a' + input.ConsumeIntegralInRange(0, 25)));
        break;
      }
      case 2:
        run.push_without_reading(
            input.ConsumeBytesAsString(input.ConsumeIntegralInRange<std::size_t>(0, 400)));
        break;
      case 3:
        run.clear();
        break;
      default:
        for (char c :
             input.ConsumeBytesAsString(input.ConsumeIntegralInRange<std::size_t>(1, 24))) {
          run.push(static_cast<std::uint8_t>(c), events);
        }
        break;
    }
    // The events of the plain pushes are only counted; keep the record small.
    events.clear();
  }
  run.finish();
  return 0;
}
