// The dialogue before a search in the viewer: the last text offered again, or a new one.
#pragma once

#include "program/program.h"

namespace tolvar {

// True with SearchText set and "...searching" shown; false when the user gave up (ESC, or
// an empty new text), with the status line drawn again and SearchText as it was.
bool ChooseSearchText(Program& program);
// The same as the search's entry point hands it over: SearchLine 0 when the user gave up.
void AskSearchText(Program& program);

}  // namespace tolvar
