// The end of a file a tool has just made: kept whole or not at all.
#pragma once

#include <string_view>

#include "platform/dos_files.h"

namespace tolvar {

// Closes `file`, made under `name`, when everything was `written`; else closes and removes
// it. 0, or the disk-full error.
int KeepOrRemove(const DosFiles& files, std::string_view name, File& file, bool written);

}  // namespace tolvar
