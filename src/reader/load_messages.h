// What the viewer tells on the bottom row when an item does not fit the memory budget (see
// LoadItem).
#pragma once

#include "program/program.h"

namespace tolvar {

// Before the item is read again in long mode; the cursor waits at column 63.
void ShowLongFileMessage(Program& program);
// Not even long mode fits; one key is read.
void ReportOutOfMemory(Program& program);

}  // namespace tolvar
