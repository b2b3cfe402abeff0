// Whether the terminfo database describes a terminal type that can show a full screen.
// Asked before curses starts, since a failed start of curses leaves memory behind and cannot
// say why it failed.
#pragma once

namespace tolvar {

enum class TerminfoEntry {
  kUnknown,
  kCannotPlaceCursor,  // no cursor addressing (cup): a screen cannot be drawn on it
  kUsable,
};

TerminfoEntry LookUpTerminfoEntry(const char* type);

}  // namespace tolvar
