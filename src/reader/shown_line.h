// The loaded item's lines as the viewer shows them and its search finds them.
#pragma once

#include <string>

#include "program/program.h"

namespace tolvar {

// Line n of the loaded item as its characters are shown: read in ItemEncoding, encoded words
// decoded on the lines of its header (ItemHeaderLines), tabs expanded, cut to DisplayWidth
// columns and trimmed on the right. The item's bytes stay as they are.
std::u32string ShownItemLine(const Program& program, int n);

}  // namespace tolvar
