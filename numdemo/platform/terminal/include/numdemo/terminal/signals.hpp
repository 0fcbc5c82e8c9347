// The signals of a program that holds the terminal. Handlers only set flags, wake the main
// flow through a pipe, or restore the terminal; they never draw.
//
//   SIGQUIT (the break key Ctrl-\), SIGINT, SIGTERM   set the break flag
//   SIGHUP                                            sets the break flag; the terminal is gone
//   SIGTSTP, SIGTTIN, SIGTTOU                         restore the terminal, then stop
//   SIGCONT                                           noted: raw mode and the screen come back
//   SIGWINCH                                          noted: the screen is repainted
//   SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT          restore the terminal, then die as before
//   std::terminate                                    restores the terminal first
#pragma once

#include <atomic>

namespace numdemo::terminal {

// Installs the handlers, remembering the dispositions found.
void take_signals(std::atomic<bool>& break_flag);
// Puts back the dispositions and the terminate handler that take_signals found.
void hand_back_signals();

// Readable whenever one of the signals has come since the last drain: poll it with the
// terminal, and no signal slips between a check of the flags and the wait.
int signal_wake_fd();
void drain_signal_wakes();

// Each reports whether its signal came since the last call, and clears the note.
bool take_continued();
bool take_resized();
// The terminal has hung up (SIGHUP, or the main flow saw it end); from now on nothing is
// written to it.
bool hung_up();
void note_hang_up();

}  // namespace numdemo::terminal
