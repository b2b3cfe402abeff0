#include "platform/terminfo_entry.h"

#include <unistd.h>

// term.h defines a macro for every capability name, so it stays in this file alone.
#include <ncursesw/term.h>

#include "platform/curses_include.h"

namespace tolvar {

TerminfoEntry LookUpTerminfoEntry(const char* type) {
  int status = 0;
  if (setupterm(type, STDOUT_FILENO, &status) != OK) return TerminfoEntry::kUnknown;
  const bool placesCursor = cursor_address != nullptr;
  del_curterm(cur_term);
  return placesCursor ? TerminfoEntry::kUsable : TerminfoEntry::kCannotPlaceCursor;
}

}  // namespace tolvar
