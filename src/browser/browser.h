// The directory browser, where the user picks the file to read.
#pragma once

#include <string>

#include "program/program.h"

namespace tolvar {

// Shows the listing of FileSpec's directory until the user chooses a file: the full name of
// the file chosen with ENTER, or the name typed at the "Other" prompt; empty when the user
// left with ESC, which sets ExitRequest.
std::string BrowseForSource(Program& program);

// The browser's entry point. With SeriesActive: fills the series list silently. With
// DirectSource: lists and sorts the directory of FileSpec silently. Otherwise the file
// BrowseForSource chooses is handed back in FileSpec and SourceFile.
void Browse(Program& program);

}  // namespace tolvar
