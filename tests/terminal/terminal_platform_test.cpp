// The terminal platform on a pseudo-terminal in this process: raw mode and its undoing, keys
// typed ahead, the Escape timeout, the break flag and signals during a wait, discarded keys,
// frames on the terminal, the bell, a hang-up, the display's size and standard output.
#include "numdemo/terminal/terminal_platform.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <chrono>
#include <exception>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

#include "numdemo/write_all.hpp"
#include "support/terminal_session.hpp"
#include "support/vterm_screen.hpp"

namespace numdemo::terminal {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Waits until the thread sleeps in the kernel, as the platform does in its poll, so that a
// signal sent now interrupts the wait rather than coming before it. Without /proc the signal
// simply comes when it comes, which the platform must survive as well.
void wait_until_blocked([[maybe_unused]] pid_t thread) {
#ifdef __linux__
  // The second parameter of the per-thread stat file is that thread's state, so the path names the
  // waiting thread's own entry and not that of the whole process.
  const std::string path = "/proc/self/task/" + std::to_string(thread) + "/stat";
  // After five seconds the function returns without a failure; the caller then sends its signal
  // anyway.
  const auto end = Clock::now() + 5s;
  while (Clock::now() < end) {
    std::ifstream stat(path);
    std::string text;
    std::getline(stat, text);
    // The thread's name stands in parentheses and may itself contain a ')', so the last one is
    // searched for. In "123 (test) S 1" it is at index 9 and the state letter two further on, at
    // 11; 'S' is an interruptible sleep.
    const auto name_end = text.rfind(')');
    if (name_end != std::string::npos && name_end + 2 < text.size() && text[name_end + 2] == 'S') {
      return;
    }
    std::this_thread::yield();
  }
#endif
}

// The id is only used to find the thread under /proc, so elsewhere 0 will do: wait_until_blocked
// ignores it there.
pid_t this_thread_id() {
#ifdef __linux__
  return gettid();
#else
  return 0;
#endif
}

// Each test plays the user on the master side while the platform works on the slave side. type()
// feeds keys in, pump_until() carries the output into an emulator, and the tests compare the
// emulator's picture with the model they changed.
class PlatformOnPty : public ::testing::Test {
 protected:
  void SetUp() override {
    winsize size{};
    size.ws_col = 80;
    size.ws_row = 25;
    ASSERT_EQ(openpty(&master_, &slave_, nullptr, nullptr, &size), 0);
    // Without O_NONBLOCK the read loop in pump_until would hang as soon as the output is used up,
    // and its deadline would never be checked.
    fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
    // Taken before any platform exists, as the state that hand_back must restore.
    ASSERT_EQ(tcgetattr(slave_, &found_settings_), 0);
  }

  void TearDown() override {
    // The platform was given slave_, so it is destroyed before that descriptor is closed.
    platform.reset();
    // The hang-up test closes the master itself and sets it to -1, so that it is not closed a
    // second time here.
    if (master_ >= 0) close(master_);
    close(slave_);
  }

  void start() {
    // emplace destroys any earlier platform first, so a test may call start() repeatedly.
    platform.emplace(slave_, GlyphSet::utf8, InputEncoding::utf8);
    platform->take_over(model, break_flag);
  }

  // A failed ASSERT leaves only this helper; the test itself goes on.
  void type(std::string_view bytes) { ASSERT_TRUE(write_all(master_, bytes)); }

  // Moves what the platform wrote into the emulator until the predicate holds or the
  // deadline passes.
  template <class Predicate>
  bool pump_until(Predicate predicate) {
    const auto end = Clock::now() + 5s;
    for (;;) {
      char bytes[4096];
      ssize_t got;
      // The raw bytes are kept beside the emulator's picture, for checks on their order and for
      // failure messages.
      while ((got = read(master_, bytes, sizeof bytes)) > 0) {
        received += std::string_view(bytes, static_cast<std::size_t>(got));
        emulator.feed(std::string_view(bytes, static_cast<std::size_t>(got)));
      }
      // The predicate is tested after the reading and before the deadline, so output that came at
      // the last moment still counts.
      if (predicate()) return true;
      if (Clock::now() >= end) return false;
      pollfd readable{master_, POLLIN, 0};
      // The result is not needed: the poll only keeps the loop from spinning, and the next round
      // reads in either case.
      poll(&readable, 1, 10);
    }
  }

  std::string row(int number) const {
    std::string text;
    for (int column = 1; column <= 80; ++column) {
      const char32_t c = emulator.character(column, number);
      if (c < 0x80) {
        text += static_cast<char>(c);
      } else {
        text += "?";  // the rows checked here are ASCII
      }
    }
    // In a blank row find_last_not_of gives npos, and npos + 1 wraps to 0, so the text is empty.
    return text.substr(0, text.find_last_not_of(' ') + 1);
  }
  std::pair<int, int> cursor() const { return emulator.cursor(); }

  // Each byte fills one cell, so the text must be ASCII; the cells' attributes stay as they are.
  void put_text(int column, int row_number, std::string_view text) {
    for (char c : text) model.cell(column++, row_number).character = static_cast<std::uint8_t>(c);
  }
  // The model is moved first and the platform told afterwards. Copying runs from the top down, so
  // each row is read before it is overwritten.
  void scroll_model() {
    for (int r = 1; r < model.rows(); ++r) {
      for (int c = 1; c <= model.columns(); ++c) model.cell(c, r) = model.cell(c, r + 1);
    }
    for (int c = 1; c <= model.columns(); ++c) model.cell(c, model.rows()).character = ' ';
    platform->scrolled_up();
  }

  int master_ = -1;
  int slave_ = -1;
  termios found_settings_{};
  numdemo::testing::EmulatedTerminal emulator{80, 25};
  std::string received;

  // Tests change this model directly, then pass it to show().
  Screen model{80, 25, Cell{' ', 0x07}};
  std::atomic<bool> break_flag{false};
  // Declared after the model and the break flag, which take_over receives, so it would also be
  // destroyed before them.
  std::optional<TerminalPlatform> platform;
};

struct sigaction disposition(int signal_number) {
  struct sigaction action{};
  // With a null new action sigaction only reports the present one and changes nothing.
  sigaction(signal_number, nullptr, &action);
  return action;
}

TEST_F(PlatformOnPty, TakeOverMakesTheTerminalRawAndHandBackPutsEverythingBack) {
  const int signals[] = {SIGQUIT,  SIGINT,  SIGTERM, SIGHUP,  SIGTSTP, SIGCONT,
                         SIGWINCH, SIGSEGV, SIGABRT, SIGTTOU, SIGTTIN};
  std::vector<void (*)(int)> found_handlers;
  for (int s : signals) found_handlers.push_back(disposition(s).sa_handler);
  const std::terminate_handler found_terminate = std::get_terminate();

  start();
  termios raw{};
  ASSERT_EQ(tcgetattr(slave_, &raw), 0);
  EXPECT_EQ(raw.c_lflag & (ECHO | ICANON | IEXTEN), 0u) << "no echo, no line editing, no Ctrl-V";
  EXPECT_NE(raw.c_lflag & ISIG, 0u) << "the quit character still raises SIGQUIT";
  EXPECT_EQ(raw.c_iflag & (IXON | ICRNL), 0u) << "no flow control, Enter arrives as 13";
  EXPECT_EQ(raw.c_oflag & OPOST, 0u);
  // ISIG stays on for the break key, so the other signal characters have to be disabled one by
  // one.
  EXPECT_EQ(raw.c_cc[VINTR], _POSIX_VDISABLE) << "Ctrl-C arrives as 3";
  EXPECT_EQ(raw.c_cc[VSUSP], _POSIX_VDISABLE) << "Ctrl-Z arrives as 26";
  // Ctrl clears the upper bits of the backslash: 0x5C & 0x1F = 0x1C.
  EXPECT_EQ(raw.c_cc[VQUIT], 0x1C) << "Ctrl-\\ is the break key";
  EXPECT_EQ(raw.c_cc[VMIN], 1);
  for (std::size_t i = 0; i < std::size(signals); ++i) {
    EXPECT_NE(disposition(signals[i]).sa_handler, found_handlers[i]) << "signal " << signals[i];
  }

  platform->hand_back();
  termios after{};
  ASSERT_EQ(tcgetattr(slave_, &after), 0);
  EXPECT_TRUE(testing::settings_equal(found_settings_, after));
  for (std::size_t i = 0; i < std::size(signals); ++i) {
    EXPECT_EQ(disposition(signals[i]).sa_handler, found_handlers[i]) << "signal " << signals[i];
  }
  EXPECT_EQ(std::get_terminate(), found_terminate);
}

TEST_F(PlatformOnPty, ControlKeysArriveAsCharactersNotAsSignalsOrTranslations) {
  start();
  // In a terminal's usual mode these bytes would not get through: 3 and 26 raise signals, 19 and
  // 17 stop and resume output, 22 quotes the next key, and 13 becomes 10.
  type("\x03\x13\x11\x1a\x16\x0f\r");
  for (int expected : {3, 19, 17, 26, 22, 15, 13}) {
    std::optional<KeyEvent> key = platform->wait_key();
    ASSERT_TRUE(key.has_value());
    EXPECT_EQ(key->character, expected);
  }
}

TEST_F(PlatformOnPty, KeysTypedAheadArriveInOrderDecoded) {
  start();
  // One write mixes the kinds of input: a plain letter, F1 as ESC O P, a two-byte UTF-8 character
  // that becomes the single byte 0x84, DEL that becomes 8, Enter, and F10 as ESC [ 21 ~.
  type("a\033OP\303\244\177\r\033[21~");
  for (KeyEvent expected : {KeyEvent{'a', 0}, KeyEvent{0, 59}, KeyEvent{0x84, 0}, KeyEvent{8, 14},
                            KeyEvent{13, 28}, KeyEvent{0, 68}}) {
    EXPECT_EQ(platform->wait_key(), expected);
  }
}

TEST_F(PlatformOnPty, ALoneEscapeArrivesWithoutAnotherKeyAndDoesNotSwallowTheNext) {
  start();
  type("\033");
  EXPECT_EQ(platform->wait_key(), (KeyEvent{27, 1}));
  // Typed only after Escape was delivered. Sent together, the three bytes would be the sequence of
  // the Up key.
  type("[A");
  EXPECT_EQ(platform->wait_key(), (KeyEvent{'[', 0}));
  EXPECT_EQ(platform->wait_key(), (KeyEvent{'A', 0}));
}

TEST_F(PlatformOnPty, TheBreakFlagEndsTheWaitAtOnceAndTheKeysStayQueued) {
  start();
  type("xy");
  EXPECT_EQ(platform->wait_key(), (KeyEvent{'x', 0}));
  break_flag = true;
  // The flag takes precedence although 'y' is already waiting.
  EXPECT_EQ(platform->wait_key(), std::nullopt);
  break_flag = false;
  EXPECT_EQ(platform->wait_key(), (KeyEvent{'y', 0}));
}

TEST_F(PlatformOnPty, BreakSignalsEndAWaitInProgress) {
  for (int signal_number : {SIGQUIT, SIGINT, SIGTERM}) {
    start();
    const pid_t waiting = this_thread_id();
    std::thread sender([&] {
      wait_until_blocked(waiting);
      kill(getpid(), signal_number);
    });
    EXPECT_EQ(platform->wait_key(), std::nullopt) << "signal " << signal_number;
    sender.join();
    // exchange checks the flag and clears it in one step; left set, it would end the next round's
    // wait at once.
    EXPECT_TRUE(break_flag.exchange(false)) << "signal " << signal_number;
    platform->hand_back();
  }
}

TEST_F(PlatformOnPty, ASignalHandledOnAnotherThreadStillEndsTheWait) {
  // The waiting thread blocks the signal and the sender takes it, so only the wake-up pipe can
  // end the poll.
  start();
  sigset_t quit;
  sigemptyset(&quit);
  sigaddset(&quit, SIGQUIT);
  pthread_sigmask(SIG_BLOCK, &quit, nullptr);
  const pid_t waiting = this_thread_id();
  std::thread sender([&] {
    // A new thread inherits its creator's signal mask, so the sender must unblock SIGQUIT for
    // itself.
    pthread_sigmask(SIG_UNBLOCK, &quit, nullptr);
    wait_until_blocked(waiting);
    kill(getpid(), SIGQUIT);
  });
  EXPECT_EQ(platform->wait_key(), std::nullopt);
  sender.join();
  // The mask belongs to the thread that runs the later tests too, so it is put back.
  pthread_sigmask(SIG_UNBLOCK, &quit, nullptr);
  EXPECT_TRUE(break_flag.load());
}

TEST_F(PlatformOnPty, ASignalDuringTheWaitLosesNoKeyAndAResizeRepaints) {
  start();
  put_text(1, 1, "Zeile 1");
  platform->show(model);
  // The first frame must have arrived before the wipe, or it could be mistaken for the repaint.
  ASSERT_TRUE(pump_until([&] { return row(1) == "Zeile 1"; }));
  emulator.feed("\033[2J");  // wiped, as a resizing terminal may do

  const pid_t waiting = this_thread_id();
  std::thread typist([&] {
    wait_until_blocked(waiting);
    kill(getpid(), SIGWINCH);
    wait_until_blocked(waiting);
    write_all(master_, "k");
  });
  EXPECT_EQ(platform->wait_key(), (KeyEvent{'k', 0}));
  typist.join();
  // The test does not call show() after the wipe, so only the platform's own repaint can bring the
  // row back.
  EXPECT_TRUE(pump_until([&] { return row(1) == "Zeile 1"; })) << received;

  // Keys decoded before a signal stay queued through it.
  type("ab");
  EXPECT_EQ(platform->wait_key(), (KeyEvent{'a', 0}));
  kill(getpid(), SIGCONT);
  EXPECT_EQ(platform->wait_key(), (KeyEvent{'b', 0}));
}

TEST_F(PlatformOnPty, DiscardKeysDropsDecodedKeysAndKeysStillInTheTerminal) {
  start();
  type("abc");
  EXPECT_EQ(platform->wait_key(), (KeyEvent{'a', 0}));
  type("de");
  // Without this wait discard_keys could run before "de" has arrived, and 'd' would then be the
  // next key.
  pollfd typed{slave_, POLLIN, 0};
  ASSERT_EQ(poll(&typed, 1, 5000), 1) << "the keys reach the terminal's input queue";
  platform->discard_keys();
  type("f");
  // Any key left over from "bcde" would come before 'f'.
  EXPECT_EQ(platform->wait_key(), (KeyEvent{'f', 0}));
}

TEST_F(PlatformOnPty, FramesReachTheTerminalWithoutOutputTranslation) {
  start();
  // Every row gets its own text, so a row that failed to move shows up.
  for (int r = 1; r <= 25; ++r) put_text(1, r, "Zeile " + std::to_string(r));
  model.set_cursor(30, 25);
  platform->show(model);
  ASSERT_TRUE(pump_until([&] { return row(25) == "Zeile 25" && cursor() == std::pair(30, 25); }));
  // An LF on the bottom row at column 30, then a character there: a line feed that the
  // terminal turned into CR LF would put the character into column 1.
  scroll_model();
  put_text(30, 25, "x");
  model.set_cursor(31, 25);
  platform->show(model);
  EXPECT_TRUE(pump_until([&] {
    return row(1) == "Zeile 2" && row(24) == "Zeile 25" && row(25) == std::string(29, ' ') + "x" &&
           cursor() == std::pair(31, 25);
  })) << received;
}

TEST_F(PlatformOnPty, TheBellRingsAfterWhatWasWrittenBeforeIt) {
  start();
  put_text(1, 1, "Klingel");
  // Seven letters from column 1 leave the terminal's cursor in column 8. With the model's cursor
  // there too, no cursor movement is needed between the text and the bell, which the check of the
  // last bytes relies on.
  model.set_cursor(8, 1);
  platform->show(model);
  platform->ring_bell();
  ASSERT_TRUE(pump_until([&] { return emulator.bells() == 1; }));
  EXPECT_EQ(row(1), "Klingel");
  EXPECT_TRUE(received.ends_with("Klingel\a")) << received;
}

TEST_F(PlatformOnPty, AHangUpEndsTheWaitAndNothingMoreIsWritten) {
  start();
  // Closing the only master descriptor hangs up the slave side.
  close(master_);
  master_ = -1;
  EXPECT_EQ(platform->wait_key(), std::nullopt);
  EXPECT_TRUE(break_flag.load());
  put_text(1, 1, "nach dem Auflegen");
  platform->show(model);  // must neither block nor fail
  platform->hand_back();
}

TEST_F(PlatformOnPty, DisplayFactsGiveTheTerminalsSizeButAtLeastEightyByTwentyFive) {
  // The size is asked for without take_over, so the platform must answer before it owns the
  // terminal.
  platform.emplace(slave_, GlyphSet::utf8, InputEncoding::utf8);
  // The minimum applies to each dimension by itself: 80 x 24 gains one row, 60 x 20 is raised in
  // both, and 132 x 43 stays.
  const struct {
    unsigned short columns, rows;
    int model_columns, model_rows;
  } cases[] = {{80, 25, 80, 25}, {80, 24, 80, 25}, {132, 43, 132, 43}, {60, 20, 80, 25}};
  for (const auto& c : cases) {
    winsize size{};
    size.ws_col = c.columns;
    size.ws_row = c.rows;
    ASSERT_EQ(ioctl(master_, TIOCSWINSZ, &size), 0);
    const DisplayFacts facts = platform->display_facts();
    EXPECT_EQ(facts.columns, c.model_columns) << c.columns << " x " << c.rows;
    EXPECT_EQ(facts.rows, c.model_rows) << c.columns << " x " << c.rows;
    EXPECT_EQ(facts.attribute_under_cursor, 0x07);
  }
}

TEST_F(PlatformOnPty, StandardOutputIntoAClosedPipeDoesNotEndTheProcess) {
  platform.emplace(slave_, GlyphSet::utf8, InputEncoding::utf8);
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  // With no reader left, a write to the pipe raises SIGPIPE, whose default action would end the
  // whole test program.
  close(ends[0]);
  const int saved_stdout = dup(STDOUT_FILENO);
  dup2(ends[1], STDOUT_FILENO);
  platform->write_standard_output("Runtime error 106 at 0000:0000.\r\n");
  // Standard output is restored before the check below, so that a failure message does not go into
  // the closed pipe.
  dup2(saved_stdout, STDOUT_FILENO);
  close(saved_stdout);
  close(ends[1]);
  EXPECT_EQ(disposition(SIGPIPE).sa_handler, SIG_DFL) << "and SIGPIPE is as it was";
}

}  // namespace
}  // namespace numdemo::terminal
