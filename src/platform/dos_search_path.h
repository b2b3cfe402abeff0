// The host PATH as the program sees it: DOS directories separated by ";".
#pragma once

#include <string>
#include <string_view>

#include "platform/dos_files.h"

namespace tolvar {

// Each entry of the ":"-separated host PATH, in order: an absolute directory becomes its
// DOS name, a relative one keeps its place below the current directory ("/" read as "\"),
// and an empty entry stays empty. Entries that no drive holds, that hold a ";" (which
// would split them in two), or that name an absolute directory met before under any name
// (/bin beside /usr/bin), are dropped: a search along the list reads each directory once.
std::string DosSearchPath(std::string_view hostPath, const DosFiles& files);

}  // namespace tolvar
