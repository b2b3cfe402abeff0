// The command line's source name and switches.
#pragma once

#include <string>
#include <vector>

#include "program/program.h"

namespace tolvar {

// Applies the tokens (see CommandTokens) to the shared state. Sets ExitRequest when two
// source names were given; ends the program when the screen cannot show the rows asked for.
void ParseCommandLine(Program& program, std::vector<std::string> tokens);

}  // namespace tolvar
