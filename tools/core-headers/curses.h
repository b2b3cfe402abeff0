// Found by the core in place of the system's curses headers: only src/platform/ talks to the
// terminal, and the core reaches it through platform/console.h.
#error "curses is for src/platform/ alone; use platform/console.h"
