// Whether the terminfo database describes a terminal type. Asked before curses starts, since a
// failed start of curses leaves memory behind and cannot say why it failed.
#pragma once

namespace tolvar {

bool TerminfoHasEntry(const char* type);

}  // namespace tolvar
