// What the output tools say on the bottom row when their text could not go out; each waits
// for a key and leaves the row blank.
#pragma once

#include <string_view>

#include "output/text_append.h"
#include "program/program.h"

namespace tolvar {

// How a write that failed is told: the disk is the likely cause.
inline constexpr std::string_view kDiskFullText = "Disk full ? - ";

// A target that cannot be opened for appending (with the error beep).
void ReportBadTarget(Program& program);
// The printer (or a file written as the printer) failed.
void ReportWriteFailure(Program& program);
// A file could not be written or reached (with the error beep): the reason `error` gives
// (a disk that is full, else as ReportDiskError tells it), then `undone`, what was left
// undone.
void ReportToolDiskError(Program& program, int error, std::string_view undone);
// An append to `target` failed as `result` says (with the error beep).
void ReportAppendFailure(Program& program, AppendResult result, std::string_view target);

}  // namespace tolvar
