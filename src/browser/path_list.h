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
// 0; the open's DOS error (75 for a symbolic link at the name, which is refused: the list is
// read through a link, never written through one); -1 when the write fails.
int AppendLine(const DosFiles& files, std::string_view name, std::string_view line);

}  // namespace tolvar
