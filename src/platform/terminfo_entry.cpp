#include "platform/terminfo_entry.h"

#include <unistd.h>

// term.h defines a macro for every capability name, so it stays in this file alone.
#include <ncursesw/term.h>

#include "platform/curses_include.h"

namespace tolvar {

bool TerminfoHasEntry(const char* type) {
  int status = 0;
  if (setupterm(type, STDOUT_FILENO, &status) != OK) return false;
  del_curterm(cur_term);
  return true;
}

}  // namespace tolvar
