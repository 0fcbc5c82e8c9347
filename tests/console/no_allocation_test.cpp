// After console_start, no Console operation allocates: counted through the global operator
// new of this test program, on a platform that itself allocates nothing.
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <cstdlib>
#include <new>
#include <string_view>

#include "numdemo/console.hpp"
#include "numdemo/real6.hpp"

namespace {

std::atomic<long> allocations{0};

}  // namespace

// GCC takes the free() of the replaced delete for a mismatch with the new-expression that the
// pointer came from; the pair below is matched, malloc with free.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

void* operator new(std::size_t size) {
  allocations.fetch_add(1);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
// GoogleTest 1.15 and later allocate with the nothrow form, and free through the delete above:
// it must come from malloc too, or AddressSanitizer sees a mismatch.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  allocations.fetch_add(1);
  return std::malloc(size == 0 ? 1 : size);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
  std::free(p);
}

namespace console_test {
namespace {

using namespace numdemo;

// Keys from a fixed array; showing, scrolling and the bell only count.
class FixedKeysPlatform : public Platform {
 public:
  explicit FixedKeysPlatform(std::string_view keys) : keys_(keys) {}
  DisplayFacts display_facts() override { return {}; }
  void take_over(const Screen&, std::atomic<bool>&) override {}
  void scrolled_up() override { ++scrolls; }
  void ring_bell() override {}
  void show(const Screen&) override { ++shows; }
  std::optional<KeyEvent> wait_key() override {
    if (next_ == keys_.size()) std::abort();  // the test typed too few keys
    return KeyEvent{static_cast<std::uint8_t>(keys_[next_++]), 0};
  }
  void discard_keys() override {}
  void hand_back() override {}
  void write_standard_output(std::string_view) override {}
  [[noreturn]] void end_process(int) override { std::abort(); }

  int scrolls = 0;
  int shows = 0;

 private:
  std::string_view keys_;
  std::size_t next_ = 0;
};

TEST(NoAllocation, NoOperationAllocatesOnceTheConsoleHasStarted) {
  FixedKeysPlatform platform("a line\r12\r\x06\rk");
  const long before_start = allocations.load();
  console_start(platform);
  const long at_start = allocations.load();
  // The counter is live: starting sizes the screen's cells once.
  EXPECT_GT(at_start - before_start, 0);

  clear_screen();
  for (int i = 0; i < 30; ++i) {
    write_text("row", 6);
    write_integer(i, 4);
    write_real(real(i), 14);
    write_real(real(i), 1, 9);
    write_char(179, 2);
    write_line();
  }
  go_to_xy(10, 10);
  const Text line = read_line();
  const std::int16_t number = read_integer();
  const Text recalled = read_line();
  const std::uint8_t key = read_key();

  EXPECT_EQ(allocations.load() - at_start, 0);
  // The operations did run: the screen scrolled, and the keys arrived.
  EXPECT_GT(platform.scrolls, 0);
  EXPECT_EQ(line.view(), "a line");
  EXPECT_EQ(number, 12);
  EXPECT_EQ(recalled.view(), "12");
  EXPECT_EQ(key, 'k');
  console_reset();
}

}  // namespace
}  // namespace console_test
