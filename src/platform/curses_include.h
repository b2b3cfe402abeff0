// curses with wide characters and without its function-like macros (clear(), move(), ...),
// which would take over C++ member names.
#pragma once

#define NCURSES_WIDECHAR 1
#define NCURSES_NOMACROS 1
#include <ncursesw/curses.h>
