/*
 * Chooses the wording for a failed write, append or disk access and shows it on the bottom row.
 * The public functions pass their text to Report, which returns only after a key, so the ones that
 * beep do so first.
 */
#include "output/output_reports.h"

#include <string>

#include "program/frame.h"

namespace tolvar {
namespace {

void Report(Program& program, std::string_view message, std::string_view hint = kAnyKeyHint) {
  ShowMessageForKey(program, message, hint);
  ClearMessageRow(program);
}

std::string AppendFailureText(AppendResult result, std::string_view target) {
  switch (result) {
    case AppendResult::kLocked:
      return MessageWithNames("{} is locked by another program: nothing appended", {target});
    case AppendResult::kNotLocked:
      return MessageWithNames("{} cannot be locked (write-protected?): nothing appended", {target});
    case AppendResult::kCutBack:
      return MessageWithNames(std::string(kDiskFullText) + "nothing appended, {} is as it was !",
                              {target});
    // kNotOpened is handled by ReportAppendFailure before this function is called; if it did
    // arrive here, it would get the part-written wording.
    case AppendResult::kPartWritten:
    default:
      return MessageWithNames("Write failed - {} holds part of the text !", {target});
  }
}

}  // namespace

void ReportBadTarget(Program& program) {
  program.ErrorBeep();
  Report(program, "Bad target File/Path; or: Disk full, or Printer not ready !",
         "       [any key]");
}

// Unlike the other reports, this one gives no beep.
void ReportWriteFailure(Program& program) {
  Report(program, "PRINTER NOT READY or wrong printer port - please correct !",
         "  [press any key] ");
}

void ReportToolDiskError(Program& program, int error, std::string_view undone) {
  program.ErrorBeep();
  const std::string_view reason =
      error == dos_error::kDiskFull ? kDiskFullText : DiskErrorText(error);
  // The two texts are joined with nothing between them, so the reason has to bring its own
  // separator: a full disk and "File not edited" give "Disk full ? - File not edited".
  Report(program, std::string(reason) + std::string(undone));
}

void ReportAppendFailure(Program& program, AppendResult result, std::string_view target) {
  if (result == AppendResult::kNotOpened) {
    ReportBadTarget(program);
    return;
  }
  program.ErrorBeep();
  Report(program, AppendFailureText(result, target));
}

}  // namespace tolvar
