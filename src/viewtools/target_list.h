// A list file of copy targets, one a line: the browser's path list and the append prompt's
// keep list. Its first target is the default, Tab offers its targets one at a time, and "+"
// adds one at its end.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos_files.h"
#include "program/program.h"

namespace tolvar {

// The first line that is not blank, trimmed; empty when there is none.
std::string FirstTarget(const std::vector<std::string>& lines);

// Appends `line` with CR LF, after a line end of its own when the file's last line has none.
// 0; the open's DOS error (75 for a symbolic link at the name, which is refused: the list is
// read through a link, never written through one); -1 when the write fails.
int AppendLine(const DosFiles& files, std::string_view name, std::string_view line);

// "+": the target goes to the end of the list file (created when missing) with the
// confirmation beep; a list that cannot be written is told on the bottom row, for a key.
void AddTargetToList(Program& program, const std::string& listFile, const std::string& target);

// Tab: the list's targets (its lines that are not blank) on the bottom row one at a time,
// round and round, until ENTER takes one or ESC takes none. A list without a target gives
// the error beep and none.
std::optional<std::string> OfferListedTargets(Program& program,
                                              const std::vector<std::string>& lines);

}  // namespace tolvar
