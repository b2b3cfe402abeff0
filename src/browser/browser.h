// The directory browser, where the user picks the file to read.
#pragma once

#include <string>

#include "program/program.h"

namespace tolvar {

// Shows the listing of FileSpec's directory until the user chooses a file: the full name of
// the file chosen with ENTER, or the name typed at the "Other" prompt; empty when the user
// left with ESC, which sets ExitRequest.
std::string BrowseForSource(Program& program);

}  // namespace tolvar
