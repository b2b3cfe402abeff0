// The outside editor on OutputFile, or on another file the user names.
#pragma once

#include "program/program.h"

namespace tolvar {

// Offers OutputFile for editing (Space names another, which becomes OutputFile) and runs
// EditorCommand (EDIT when it is empty) on it. On a long item with a mark it warns first.
void EditOutputFile(Program& program);

}  // namespace tolvar
