// The item marks written back before a Mailfile is left or the program ends, and the
// question when they cannot be.
#pragma once

#include "program/program.h"

namespace tolvar {

// Writes the marks into the index (nothing to do when no index was loaded or made). When
// they cannot be written and some would be lost, asks on the bottom row whether to go on
// without them: true to go on, false to stay with the marks kept for the next flush.
bool FlushMarksBeforeLeaving(Program& program);

}  // namespace tolvar
