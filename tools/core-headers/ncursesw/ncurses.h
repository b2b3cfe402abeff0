// See curses.h in the folder above.
#include "../curses.h"
