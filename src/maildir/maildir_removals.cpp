#include "maildir/maildir_removals.h"

#include <algorithm>
#include <map>

#include "maildir/maildir_members.h"
#include "mailfile/index_file_io.h"
#include "mailfile/index_format.h"
#include "platform/mailbox_lock.h"
#include "platform/safe_writing.h"

namespace tolvar {
namespace {

// The members of the Maildir by the unique names of their messages.
std::multimap<std::string, std::string, std::less<>> MembersByUniqueName(
    const DosFiles& files, const std::string& directory) {
  std::multimap<std::string, std::string, std::less<>> members;
  for (std::string& member : ListMaildirMembers(files, directory))
    members.emplace(std::string(MemberUniqueName(member)), std::move(member));
  return members;
}

enum class Removal { Removed, Kept, Failed };

Removal RemoveOne(const DosFiles& files, const std::string& directory,
                  const std::multimap<std::string, std::string, std::less<>>& members,
                  const MaildirRemoval& removal) {
  const auto [first, last] = members.equal_range(MemberUniqueName(removal.member));
  if (first == last) return Removal::Removed;  // gone already
  for (auto it = first; it != last; ++it) {
    const std::string name = directory + it->second;
    const std::optional<FileStamp> stamp = StampOf(files, name);
    if (!stamp || !SameMessageFile(removal, *stamp)) continue;
    return files.Remove(name) == dos_error::kNone ? Removal::Removed : Removal::Failed;
  }
  return Removal::Kept;
}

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

// The target's index holds what the join's commit writes: its header records the new length.
bool Committed(const DosFiles& files, const MaildirJoin& join) {
  const std::optional<std::string> header = FirstLine(files, join.targetIndex);
  return header && RecordedSize(*header) == join.newSize + 1 &&
         LengthOf(files, join.target) >= join.newSize;
}

// The target's index still has the header it had before the join (or, made by the join, its
// blank placeholder, or none yet).
bool HeaderAsBefore(const DosFiles& files, const MaildirJoin& join) {
  const std::optional<std::string> header = FirstLine(files, join.targetIndex);
  if (join.oldIndexLength <= 0) return !header || *header == std::string(header->size(), ' ');
  return header == join.oldHeader;
}

// The target's index as it was: cut back with its old header, or gone when the join made it.
bool CutBackIndex(const DosFiles& files, const MaildirJoin& join) {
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
bool CutBackTarget(const DosFiles& files, const MaildirJoin& join, File& target) {
  if (join.oldSize >= 0) return target.Truncate(join.oldSize) && target.Sync();
  return files.Remove(join.target) == dos_error::kNone;
}

}  // namespace

RemovalOutcome RemoveMaildirMessages(const DosFiles& files, const std::string& directory,
                                     const std::vector<MaildirRemoval>& removals) {
  RemovalOutcome outcome;
  const auto members = MembersByUniqueName(files, directory);
  std::vector<MaildirRemoval> done;
  for (const MaildirRemoval& removal : removals) {
    switch (RemoveOne(files, directory, members, removal)) {
      case Removal::Removed:
        ++outcome.removed;
        done.push_back(removal);
        break;
      case Removal::Kept:
        ++outcome.kept;
        break;
      case Removal::Failed:
        outcome.left.push_back(removal);
        break;
    }
  }
  const bool synced =
      SyncDirectory(files, directory + "new") && SyncDirectory(files, directory + "cur");
  // Removals not on the disk yet are made again, or found made, the next time.
  if (!synced) outcome.left.insert(outcome.left.end(), done.begin(), done.end());
  return outcome;
}

JoinState SettleJoin(const DosFiles& files, const MaildirJoin& join) {
  if (Committed(files, join)) return JoinState::Done;
  DotLock lock;
  if (lock.Take(files, join.target) != LockStatus::Taken) return JoinState::Busy;
  if (!NameExists(files, join.target)) {
    // Stopped before the target was made: nothing reached it.
    if (join.oldSize >= 0) return JoinState::Changed;
    return CutBackIndex(files, join) ? JoinState::Undone : JoinState::Busy;
  }
  OpenedFile target = files.OpenUpdate(join.target, AtLink::Follow);
  if (target.error != dos_error::kNone || LockForWriting(target.file) != LockStatus::Taken)
    return JoinState::Busy;
  // Only what the join itself may have left is cut: nothing after its end, nothing before.
  const int64_t length = target.file.Size();
  if (length > join.newSize || length < std::max<int64_t>(join.oldSize, 0) ||
      !HeaderAsBefore(files, join))
    return JoinState::Changed;
  if (!CutBackTarget(files, join, target.file) || !CutBackIndex(files, join))
    return JoinState::Busy;
  return JoinState::Undone;
}

Completion CompleteRewrite(const DosFiles& files, const std::string& directory,
                           MaildirIndex& index) {
  Completion completion;
  if (index.join) {
    completion.join = SettleJoin(files, *index.join);
    if (completion.join == JoinState::Busy) return completion;
    index.join.reset();
    if (completion.join != JoinState::Done) {
      index.removals.clear();
      return completion;
    }
  }
  completion.removals = RemoveMaildirMessages(files, directory, index.removals);
  index.removals = completion.removals.left;
  return completion;
}

}  // namespace tolvar
