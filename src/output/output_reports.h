// What the output tools say on the bottom row when their text could not go out; each waits
// for a key and leaves the row blank.
#pragma once

#include <string_view>

#include "output/text_append.h"
#include "program/program.h"

namespace tolvar {

// A target that cannot be opened for appending.
inline constexpr std::string_view kBadTargetReport =
    "Bad target File/Path; or: Disk full, or Printer not ready !       [any key]";

// The printer (or a file written as the printer) failed.
void ReportWriteFailure(Program& program);
// A file could not be written or reached (with the error beep); `prompt` says what was
// left undone.
void ReportToolDiskError(Program& program, int error, std::string_view prompt);
// An append to `target` failed as `result` says (with the error beep).
void ReportAppendFailure(Program& program, AppendResult result, std::string_view target);

}  // namespace tolvar
