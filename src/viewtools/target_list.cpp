/*
 * Keeps a list of copy targets, one a line. FirstTarget and OfferListedTargets work on lines the
 * caller has already read, trimming them and skipping blank ones. AddTargetToList goes to the file
 * itself through AppendLine and turns its result into a beep or a message.
 */
#include "viewtools/target_list.h"

#include "program/frame.h"
#include "text/basic_text.h"
#include "text/shown_text.h"

namespace tolvar {
namespace {

// True when the file is empty, missing, or its last byte ends a line.
bool EndsWithLineEnd(const DosFiles& files, std::string_view name) {
  OpenedFile opened = files.OpenRead(name);
  if (opened.error != dos_error::kNone) return true;
  const int64_t size = opened.file.Size();
  // Starting as a line end lets an empty file, whose last byte is never read, answer true.
  char last = '\n';
  if (size > 0 && opened.file.ReadAt(size - 1, &last, 1) != 1) return true;
  return last == '\n' || last == '\r';
}

}  // namespace

std::string FirstTarget(const std::vector<std::string>& lines) {
  for (const std::string& line : lines) {
    std::string target(Trim(line));
    if (!target.empty()) return target;
  }
  return {};
}

int AppendLine(const DosFiles& files, std::string_view name, std::string_view line) {
  OpenedFile opened = files.OpenAppend(name);
  if (opened.error != dos_error::kNone) return opened.error;
  // A file ending in "C:\A" gets "\r\nC:\B\r\n", so the new target never runs on from the old one.
  std::string text = EndsWithLineEnd(files, name) ? "" : "\r\n";
  text += std::string(line) + "\r\n";
  const bool written = opened.file.WriteAll(text);
  const int closed = opened.file.Close();
  // The file is closed on both paths, but the result of the close counts only after a full write.
  return written ? closed : -1;
}

void AddTargetToList(Program& program, const std::string& listFile, const std::string& target) {
  const int error = AppendLine(program.files, listFile, target);
  if (error == dos_error::kNone) {
    program.ConfirmBeep();
    return;
  }
  program.ErrorBeep();
  const std::string why =
      error == dos_error::kPathFileAccess ? " is a link or no plain file" : " cannot be written";
  ShowMessageForKey(program, MessageWithNames("Not added: {}" + why + " !", {listFile}));
}

std::optional<std::string> OfferListedTargets(Program& program,
                                              const std::vector<std::string>& lines) {
  std::vector<std::string> targets;
  for (const std::string& line : lines)
    if (!Trim(line).empty()) targets.emplace_back(Trim(line));
  if (targets.empty()) {
    program.ErrorBeep();
    return std::nullopt;
  }
  Console& console = program.console;
  const int bottom = program.state.ScreenRows;
  // The index wraps: three targets show as 0, 1, 2, 0; a single one comes up again at each key.
  for (size_t i = 0;; i = (i + 1) % targets.size()) {
    ClearMessageRow(program);
    console.PrintAt(bottom, 43, "next:[any key] select:[ENTER]");
    // Printed after the key hint, so a long target covers the hint and not the reverse.
    console.PrintAt(bottom, 2, CutScreenText(ShownName(targets[i]), Console::kColumns - 2) + " ");
    const Key key = console.WaitKey();
    if (key == keys::Esc) return std::nullopt;
    if (key == keys::Enter) return targets[i];
  }
}

}  // namespace tolvar
