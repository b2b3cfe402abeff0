/*
 * Turns the outcome of a flush into the messages to show. Marks that were not written end it at
 * once with a single message; otherwise the unwritten lists are grouped by the text of their
 * error, and each group becomes one message.
 */
#include "items/marks_report.h"

#include <algorithm>
#include <utility>

#include "program/frame.h"

namespace tolvar {
namespace {

std::string_view ListErrorText(int error) {
  switch (error) {
    case dos_error::kDiskFull:
      return "disk full?";
    case dos_error::kPathFileAccess:
      return "a link or no plain file";
    case dos_error::kPermissionDenied:
      return "write-protected?";
    case dos_error::kDiskNotReady:
      return "disk not available";
    default:
      return "inaccessible";
  }
}

}  // namespace

std::vector<std::string> MarksReports(const FlushedMarks& flushed, std::string_view indexFile,
                                      std::string_view sourceFile) {
  // Tested before the general case, because Locked also differs from Written and would be told as
  // a full disk there.
  if (flushed.marks == FlushOutcome::Locked)
    return {MessageWithNames("{} is locked by another program: marks NOT saved", {sourceFile})};
  if (flushed.marks != FlushOutcome::Written) {
    if (indexFile.empty()) return {"No index file: marks NOT saved"};
    return {MessageWithNames("Marks NOT saved in {} (disk full?)", {indexFile})};
  }
  // The lists of one reason are told together.
  std::vector<std::pair<std::string_view, std::string>> reasons;
  for (const UnwrittenList& list : flushed.unwrittenLists) {
    const std::string_view why = ListErrorText(list.error);
    // Compared by text, not by error code, so two codes that both give "inaccessible" share one
    // message. Lists A and B, both with kDiskFull, give "Marks saved; A & B not written (disk
    // full?)".
    const auto told = std::find_if(reasons.begin(), reasons.end(),
                                   [why](const auto& reason) { return reason.first == why; });
    if (told == reasons.end())
      reasons.emplace_back(why, std::string(list.name));
    else
      told->second += " & " + std::string(list.name);
  }
  std::vector<std::string> reports;
  for (const auto& [why, names] : reasons)
    reports.push_back("Marks saved; " + names + " not written (" + std::string(why) + ")");
  return reports;
}

}  // namespace tolvar
