// See curses.h beside this file.
#include "curses.h"
