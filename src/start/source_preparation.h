// Preparing a source between the format menu and the reader.
#pragma once

#include "start/program.h"

namespace tolvar {

// A file series gets its members listed and SourceFile becomes the first of them; a series
// without members ends series mode and leaves SourceFile empty.
void PrepareSource(Program& program);

}  // namespace tolvar
