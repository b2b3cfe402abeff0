// The path list of the copy prompt: a text file of copy targets, one a line, in the browsed
// directory.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/dos_files.h"

namespace tolvar {

// The first line that is not blank, trimmed; empty when there is none.
std::string FirstTarget(const std::vector<std::string>& lines);

// Appends `line` with CR LF, after a line end of its own when the file's last line has none.
// False when the file cannot be written.
bool AppendLine(const DosFiles& files, std::string_view name, std::string_view line);

}  // namespace tolvar
