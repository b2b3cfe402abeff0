#include "output/part_saving.h"

#include <optional>
#include <string>

#include "mime/decoded_view.h"
#include "mime/part_text.h"
#include "platform/safe_writing.h"
#include "program/frame.h"
#include "reader/item_loader.h"
#include "reader/mime_lines.h"
#include "text/safe_file_name.h"

namespace tolvar {
namespace {

// The work file a part is written into before it takes its name.
constexpr std::string_view kWorkFileName = "TOL-PART.$$$";

// The part `number` of the loaded item, read again from its file.
std::optional<MimePart> LoadedPart(const Program& program, std::string_view number) {
  const std::optional<std::string> item =
      ReadItemBytes(program.files, LoadedItemPlace(program.state), program.freeMemory);
  if (!item) return std::nullopt;
  const std::optional<MimePart> root = ParseMimeMessage(MessageOfItem(*item));
  if (!root) return std::nullopt;
  const MimePart* part = FindMimePart(*root, number);
  if (!part) return std::nullopt;
  return *part;
}

// Writes `bytes` to `work` and moves it over `target`, both in `directory`; false, with the
// work file gone, when any step fails.
bool WriteInPlace(const DosFiles& files, const std::string& directory, const std::string& work,
                  const std::string& target, std::string_view bytes) {
  OpenedFile created = files.Create(work);
  if (created.error != dos_error::kNone) return false;
  if (KeepOrRemove(files, work, created.file,
                   created.file.WriteAll(bytes) && created.file.Sync()) != 0)
    return false;
  if (files.Replace(work, target) != 0) {
    files.Remove(work);
    return false;
  }
  SyncDirectory(files, directory);
  return true;
}

void Tell(Program& program, std::string_view message) {
  ShowMessageForKey(program, message, "  [any key]");
}

}  // namespace

std::string SavedPartName(const MimePart& part) {
  std::string number = part.number;
  for (char& c : number)
    if (c == '.') c = '-';
  const std::string fallback =
      "part-" + number + (part.type.starts_with("text/") ? ".txt" : ".bin");
  return SafeFileName(part.fileName, fallback);
}

void SaveMarkedPart(Program& program) {
  State& s = program.state;
  s.CopyMode = CopyMode::None;
  const std::optional<std::string> number = PartOfLine(program, s.MarkTop);
  const std::optional<MimePart> part = number ? LoadedPart(program, *number) : std::nullopt;
  if (!part) {
    Tell(program, "The marked part can no longer be read from the file !");
    return;
  }
  const std::string name = SavedPartName(*part);
  const std::string target = s.CurrentDir + name;
  if (NameExists(program.files, target)) {
    const Key key =
        ShowMessageForKey(program, ShownName(name) + " exists - replace it ? Confirm: [y] ", "");
    if (!key.IsLetter('y')) {
      s.CopyMode = CopyMode::DecodingCancelled;
      return;
    }
  }
  ClearMessageRow(program);
  program.console.Print("\xFE\xFE\xFE");
  if (!WriteInPlace(program.files, s.CurrentDir, s.CurrentDir + std::string(kWorkFileName), target,
                    part->content)) {
    program.ErrorBeep();
    Tell(program, "Not saved: " + ShownName(name) + " - disk full or not writable !");
    return;
  }
  Tell(program, "Saved " + ShownName(name) + ": " + GroupedCount(part->content.size()) + " bytes");
}

}  // namespace tolvar
