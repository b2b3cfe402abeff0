// The copy prompt's editor of the copy target: overtyping in upper case, on the bottom row.
#pragma once

#include <string>

#include "program/program.h"

namespace tolvar {

// Characters the editor takes: printable ones that can stand in a DOS path.
bool IsTargetCharacter(char c);

// Edits `target` in place; ESC gives the old target back.
void EditCopyTarget(Program& program, std::string& target);

}  // namespace tolvar
