// The editor of the buffer (pick-list) window's geometry on the settings screen.
#pragma once

#include "program/program.h"

namespace tolvar {

// A left position that keeps a window of `columns` text columns and its two frame columns on
// the screen, and how many corrections it took (each one is told by the error beep).
struct LeftPosition {
  int left = 1;
  int corrections = 0;
};
LeftPosition CorrectedLeft(int columns, int left);

// Shows rows, columns and left position; any key but ESC or ENTER asks for the three in turn.
// The window's height, width and left column take the values when the editor ends.
void BufferWindowEditor(Program& program);

}  // namespace tolvar
