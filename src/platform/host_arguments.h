// The host's argv as the program's command line: each element is one token with its blanks
// kept; an element that names an existing host path, or is written as one ("/", "./",
// "../", "~" and not a switch), becomes its DOS name; "-x" reads as "/x" and "--help" as
// "/?".
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/dos_files.h"
#include "platform/environment.h"

namespace tolvar {

// True for the text after a switch character that names one of the program's switches
// ("i", "v-43", "sr-BOX.1", "?"), so that "/var/mail" stays a path.
bool IsSwitchText(std::string_view text);

std::vector<std::string> CommandTokens(const std::vector<std::string>& args, const DosFiles& files,
                                       const Environment& env);

}  // namespace tolvar
