// The directory browser, where the user picks the file to read.
#pragma once

#include "program/program.h"

namespace tolvar {

// With SeriesActive: fills the series list silently. With DirectSource: lists and sorts the
// directory of FileSpec silently. Otherwise shows the listing: a file chosen with ENTER is
// handed back in FileSpec (a name typed at the "Other" prompt also in SourceFile); ESC sets
// ExitRequest.
void Browse(Program& program);

}  // namespace tolvar
