// Raw mode: the one place where the terminal's settings are changed and put back.
#pragma once

#include <termios.h>

namespace numdemo::terminal {

// The raw settings derived from the settings a terminal had (see raw_mode.cpp for each flag).
termios raw_mode_settings(const termios& found);

// Remembers the terminal at fd and its settings as found; they are what restore_terminal puts
// back. False when fd is no terminal.
bool remember_terminal(int fd);
// Puts the remembered terminal into raw mode, at the start and again after a stop.
bool enter_raw_mode();
// Puts the remembered settings back. One tcsetattr and nothing else: safe at any moment, more
// than once, and from a signal handler. Does nothing when no terminal is remembered.
void restore_terminal() noexcept;
// Forgets the terminal: restore_terminal does nothing from now on.
void forget_terminal() noexcept;

}  // namespace numdemo::terminal
