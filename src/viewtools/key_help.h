// The viewer's key help: its commands on the bottom row, one line at a time; a key chosen
// there is handed back to the viewer as if it had been typed.
#pragma once

#include "program/program.h"

namespace tolvar {

// On return PendingKey is empty (left with ESC or ENTER) or the chosen key as NUL + code.
void ShowViewerKeyHelp(Program& program);

}  // namespace tolvar
