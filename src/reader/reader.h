// The reader: the source the main loop prepared is indexed (or its index loaded) and shown
// in the viewer until the user leaves it.
#pragma once

#include "program/program.h"

namespace tolvar {

// Returns with SourceFile empty and FileSpec the source's directory + "*.*", or with
// IndexState 1 when the source is to be read again.
void ReadSource(Program& program);

}  // namespace tolvar
