/*
 * Shows failure messages on the bottom row and waits for a key. Report does the blanking, printing
 * and waiting for printer and append failures, while disk errors go on to ReportDiskError with the
 * caller's prompt. Append results are first worded around the shortened target name.
 */
#include "output/output_reports.h"

#include <string>

#include "program/frame.h"

namespace tolvar {
namespace {

// What the messages leave for the target's name, "..." included.
constexpr size_t kNameRoom = 26;

void Report(Program& program, std::string_view text) {
  ClearMessageRow(program);
  program.console.Print(text);
  program.console.WaitKey();
  ClearMessageRow(program);
}

std::string AppendFailureText(AppendResult result, const std::string& name) {
  switch (result) {
    case AppendResult::kLocked:
      return name + " is locked by another program: nothing appended  [any key]";
    case AppendResult::kNotLocked:
      return name + " cannot be locked (write-protected?): nothing appended  [any key]";
    case AppendResult::kCutBack:
      return "Disk full ? - nothing appended, " + name + " is as it was !  [any key]";
    case AppendResult::kPartWritten:
      return "Write failed - " + name + " holds part of the text !  [any key]";
    // A result without a wording of its own ends up here, with a text that leaves out the target's
    // name.
    default:
      return std::string(kBadTargetReport);
  }
}

}  // namespace

void ReportWriteFailure(Program& program) {
  Report(program, "PRINTER NOT READY or wrong printer port - please correct !  [press any key] ");
}

void ReportToolDiskError(Program& program, int error, std::string_view prompt) {
  program.ErrorBeep();
  ReportDiskError(program, error, prompt);
}

void ReportAppendFailure(Program& program, AppendResult result, std::string_view target) {
  program.ErrorBeep();
  Report(program, AppendFailureText(result, ShortenedName(target, kNameRoom, kNameRoom - 3)));
}

}  // namespace tolvar
