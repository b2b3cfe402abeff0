/*
 * Judges from the lengths and the index header on disk whether a recorded join was finished, and
 * undoes it when it was not. SettleJoin asks JoinCommitted first, then takes the locks, checks
 * that target and index look as an unfinished join could have left them, and cuts both back. The
 * record travels as four text lines, which the note puts after a start line and the name of the
 * rewrite's record.
 */
#include "mailfile/join_record.h"

#include <algorithm>

#include "mailfile/index_file_io.h"
#include "mailfile/index_format.h"
#include "platform/mailbox_lock.h"
#include "platform/safe_writing.h"
#include "program/path_splitter.h"
#include "text/line_words.h"

namespace tolvar {
namespace {

std::optional<std::string> FirstLine(const DosFiles& files, const std::string& name) {
  OpenedFile opened = files.OpenRead(name);
  if (opened.error != dos_error::kNone) return std::nullopt;
  std::optional<std::string> head = ReadBytes(opened.file, 0, kIndexLineWidth);
  if (head) head->resize(std::min(head->size(), kIndexLineWidth));
  return head;
}

int64_t LengthOf(const DosFiles& files, const std::string& name) {
  const std::optional<FileStamp> stamp = StampOf(files, name);
  return stamp ? stamp->size : -1;
}

// The target's index still has the header it had before the join (or, made by the join, its
// blank placeholder, or none yet).
bool HeaderAsBefore(const DosFiles& files, const JoinRecord& join) {
  const std::optional<std::string> header = FirstLine(files, join.targetIndex);
  // A missing header, an empty one and one of spaces alone all pass here.
  if (join.oldIndexLength <= 0) return !header || *header == std::string(header->size(), ' ');
  // An index that cannot be read compares unequal to the old header, so the join is then taken as
  // changed.
  return header == join.oldHeader;
}

// The target's index as it was: cut back with its old header, or gone when the join made it.
bool CutBackIndex(const DosFiles& files, const JoinRecord& join) {
  // An index that is already gone counts as removed, so undoing can be repeated after a stop.
  if (join.oldIndexLength < 0)
    return files.Remove(join.targetIndex) == dos_error::kNone ||
           !NameExists(files, join.targetIndex);
  OpenedFile opened = files.OpenUpdate(join.targetIndex);
  File& index = opened.file;
  if (opened.error != dos_error::kNone || !index.Truncate(join.oldIndexLength)) return false;
  if (join.oldIndexLength > 0 && !(index.Seek(0) && index.WriteAll(join.oldHeader))) return false;
  return index.Sync();
}

// The target as it was: cut back to its old length, or gone when the join made it.
bool CutBackTarget(const DosFiles& files, const JoinRecord& join, File& target) {
  // Length 0 means the target existed and was empty: it is emptied and kept, and only a negative
  // length removes it.
  if (join.oldSize >= 0) return target.Truncate(join.oldSize) && target.Sync();
  return files.Remove(join.target) == dos_error::kNone;
}

constexpr std::string_view kNoteStart = "TOLVAR join note";
// More than a note holds: two names and an index header, escaped.
constexpr size_t kMostNoteBytes = 1 << 16;

}  // namespace

std::array<std::string, kJoinRecordLines> JoinRecordLines(const JoinRecord& join) {
  // The numbers share the third line in the order JoinRecordOf reads them: lengths 1000, 2000 and
  // 1500 give "1000 2000 1500".
  return {EscapedName(join.target), EscapedName(join.targetIndex),
          std::to_string(join.oldSize) + " " + std::to_string(join.oldIndexLength) + " " +
              std::to_string(join.newSize),
          EscapedName(join.oldHeader)};
}

std::optional<JoinRecord> JoinRecordOf(
    const std::array<std::string_view, kJoinRecordLines>& lines) {
  const std::vector<std::string_view> numbers = Words(lines[2]);
  std::optional<std::string> target = UnescapedName(lines[0]);
  std::optional<std::string> index = UnescapedName(lines[1]);
  std::optional<std::string> oldHeader = UnescapedName(lines[3]);
  if (numbers.size() != 3 || !target || !index || !oldHeader) return std::nullopt;
  const std::optional<int64_t> oldSize = NumberIn<int64_t>(numbers[0]);
  const std::optional<int64_t> oldIndexLength = NumberIn<int64_t>(numbers[1]);
  const std::optional<int64_t> newSize = NumberIn<int64_t>(numbers[2]);
  if (!oldSize || !oldIndexLength || !newSize) return std::nullopt;
  return JoinRecord{std::move(*target), std::move(*index),     *oldSize,
                    *oldIndexLength,    std::move(*oldHeader), *newSize};
}

bool JoinCommitted(const DosFiles& files, const JoinRecord& join) {
  const std::optional<std::string> header = FirstLine(files, join.targetIndex);
  // With newSize 1500 the header must record 1501 and the target hold at least 1500 bytes. Mail
  // appended later does not undo the answer while the header still says 1501.
  return header && RecordedSize(*header) == join.newSize + 1 &&
         LengthOf(files, join.target) >= join.newSize;
}

JoinState SettleJoin(const DosFiles& files, const JoinRecord& join) {
  // Asked before any lock is taken, so a finished join is reported even while another program
  // holds the target.
  if (JoinCommitted(files, join)) return JoinState::Done;
  DotLock lock;
  if (lock.Take(files, join.target) != LockStatus::Taken) return JoinState::Busy;
  if (!NameExists(files, join.target)) {
    // Stopped before the target was made: nothing reached it.
    if (join.oldSize >= 0) return JoinState::Changed;
    // Only the index can be left over here; if it cannot be undone, Busy lets the caller try
    // again.
    return CutBackIndex(files, join) ? JoinState::Undone : JoinState::Busy;
  }
  OpenedFile target = files.OpenUpdate(join.target, AtLink::Follow);
  if (target.error != dos_error::kNone || LockForWriting(target.file) != LockStatus::Taken)
    return JoinState::Busy;
  // Only what the join itself may have left is cut: nothing after its end, nothing before.
  const int64_t length = target.file.Size();
  // With oldSize 1000 and newSize 1500, lengths 1000 to 1500 can come from a partial append; 999
  // or 1501 cannot. An oldSize of -1 counts as 0.
  if (length > join.newSize || length < std::max<int64_t>(join.oldSize, 0) ||
      !HeaderAsBefore(files, join))
    return JoinState::Changed;
  // A stop or failure between the two steps can be taken up again: the target then has its old
  // length or is gone, and the header is untouched, so the next call passes the same checks.
  if (!CutBackTarget(files, join, target.file) || !CutBackIndex(files, join))
    return JoinState::Busy;
  return JoinState::Undone;
}

// The name depends on the directory alone, so joins into different targets there share one note
// name.
std::string JoinNoteNameFor(std::string_view target) { return DirectoryOf(target) + kJoinNoteName; }

bool WriteJoinNote(const DosFiles& files, const std::string& name, const JoinNote& note) {
  std::string text = CrLfLine(kNoteStart) + CrLfLine(EscapedName(note.record));
  for (const std::string& line : JoinRecordLines(note.join)) text += CrLfLine(line);
  return WriteNewFile(files, name, text);
}

std::optional<JoinNote> ReadJoinNote(const DosFiles& files, const std::string& name) {
  const std::optional<std::string> text = ReadStart(files, name, kMostNoteBytes);
  if (!text) return std::nullopt;
  const std::vector<std::string_view> lines = CrLfLines(*text);
  // A note is exactly six lines; fewer or more make it unreadable as a whole.
  if (lines.size() != 2 + kJoinRecordLines || lines[0] != kNoteStart) return std::nullopt;
  std::optional<std::string> record = UnescapedName(lines[1]);
  std::array<std::string_view, kJoinRecordLines> joinLines;
  for (size_t i = 0; i < kJoinRecordLines; ++i) joinLines[i] = lines[2 + i];
  const std::optional<JoinRecord> join = JoinRecordOf(joinLines);
  if (!record || !join) return std::nullopt;
  return JoinNote{std::move(*record), *join};
}

bool IsCutJoinNote(const DosFiles& files, const std::string& name) {
  const std::optional<std::string> text = ReadStart(files, name, kMostNoteBytes);
  if (!text || ReadJoinNote(files, name)) return false;
  const std::string start = CrLfLine(kNoteStart);
  // A text shorter than the start line must be a beginning of it, which an empty one is; a longer
  // one must open with the full line.
  return text->size() < start.size() ? std::string_view(start).starts_with(*text)
                                     : text->starts_with(start);
}

void RemoveJoinNoteOf(const DosFiles& files, const JoinRecord& join, const std::string& record) {
  const std::string name = JoinNoteNameFor(join.target);
  const std::optional<JoinNote> note = ReadJoinNote(files, name);
  // A complete note naming another rewrite's record stays, since that rewrite may still need it.
  if ((note && note->record == record) || IsCutJoinNote(files, name)) files.Remove(name);
}

}  // namespace tolvar
