// The error trap of the main source loop.
#pragma once

#include "program/program.h"

namespace tolvar {

// Sets ErrorFlag and reports the disk error on the bottom row until a key is pressed.
void MainErrorTrap(Program& program, int error);

}  // namespace tolvar
