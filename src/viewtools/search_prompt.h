// The dialogue before a search in the viewer: the last text offered again, or a new one.
#pragma once

#include "program/program.h"

namespace tolvar {

// Either SearchText is set and "...searching" shown, or the user gave up: SearchLine 0 and
// the status line drawn again.
void AskSearchText(Program& program);

}  // namespace tolvar
