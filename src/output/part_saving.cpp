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

// A part of the loaded item, read again from its file.
struct PartToSave {
  std::string name;  // SavedPartName
  std::string bytes;
};

std::optional<PartToSave> LoadedPart(const Program& program, std::string_view number) {
  std::string item;
  if (!ReadItemBytes(program.files, LoadedItemPlace(program.state), program.freeMemory, item))
    return std::nullopt;
  const std::optional<MimeMessage> message = MimeMessage::Parse(MessageOfItem(item));
  const MimePart* part = message ? message->Find(number) : nullptr;
  if (!part) return std::nullopt;
  return PartToSave{SavedPartName(*part), message->Content(*part)};
}

enum class Written {
  kNot,       // nothing changed: the work file is gone, a file that was there is as it was
  kUnsynced,  // in place, but its directory could not be synced: it may not last a crash
  kWhole,
};

// Writes `bytes` to `work` and moves it over `target`, both in `directory`.
Written WriteInPlace(const DosFiles& files, const std::string& directory, const std::string& work,
                     const std::string& target, std::string_view bytes) {
  OpenedFile created = files.Create(work);
  if (created.error != dos_error::kNone) return Written::kNot;
  if (KeepOrRemove(files, work, created.file,
                   created.file.WriteAll(bytes) && created.file.Sync()) != 0)
    return Written::kNot;
  if (files.Replace(work, target) != 0) {
    files.Remove(work);
    return Written::kNot;
  }
  return SyncDirectory(files, directory) ? Written::kWhole : Written::kUnsynced;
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
  const std::optional<PartToSave> part = number ? LoadedPart(program, *number) : std::nullopt;
  if (!part) {
    Tell(program, "The marked part can no longer be read from the file !");
    return;
  }
  const std::string shown = ShownName(part->name);
  const std::string target = s.CurrentDir + part->name;
  if (NameExists(program.files, target)) {
    const Key key = ShowMessageForKey(program, shown + " exists - replace it ? Confirm: [y] ", "");
    if (!key.IsLetter('y')) {
      s.CopyMode = CopyMode::DecodingCancelled;
      return;
    }
  }
  ClearMessageRow(program);
  program.console.Print("\xFE\xFE\xFE");
  const Written written = WriteInPlace(
      program.files, s.CurrentDir, s.CurrentDir + std::string(kWorkFileName), target, part->bytes);
  if (written == Written::kNot) {
    program.ErrorBeep();
    Tell(program, "Not saved: " + shown + " - disk full or not writable !");
    return;
  }
  const std::string saved = "Saved " + shown + ": " + GroupedCount(part->bytes.size()) + " bytes";
  if (written == Written::kUnsynced) {
    program.ErrorBeep();
    Tell(program, saved + ", but it may not be on the disk !");
    return;
  }
  Tell(program, saved);
}

}  // namespace tolvar
