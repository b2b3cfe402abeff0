// The lines of the loaded item, as the viewer, the item list and the output tools read them.
#pragma once

#include <string>

#include "program/program.h"

namespace tolvar {

// Display line n (1-based) of the loaded item as the viewer shows it: cut to DisplayWidth
// and trimmed on the right; in long mode read again from the source at LineOffset(n), form
// feeds removed, through the file Program::longItemLines keeps open. Empty beyond ShownLines.
std::string ItemLine(const Program& program, int n);

}  // namespace tolvar
