/*
 * Deletes the message files that removal entries name and settles what a stopped rewrite left.
 * CompleteRewrite settles a join first, since messages may go only once the join is done;
 * RemoveMaildirMessages then lists the Maildir once and checks each entry against the files that
 * now bear its unique name. Entries not surely done go back into the index for another try.
 */
#include "maildir/maildir_removals.h"

#include <algorithm>
#include <map>

#include "maildir/maildir_members.h"
#include "platform/safe_writing.h"

namespace tolvar {
namespace {

// The members of the Maildir by the unique names of their messages.
std::multimap<std::string, std::string, std::less<>> MembersByUniqueName(
    const DosFiles& files, const std::string& directory) {
  // Each key is a string of its own, made before the member is moved, so it does not depend on the
  // moved text. A unique name found in both folders gives two entries.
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
    // A file with another stamp is not the one meant: the search goes on, and when none fits the
    // answer is Kept.
    if (!stamp || !SameMessageFile(removal, *stamp)) continue;
    return files.Remove(name) == dos_error::kNone ? Removal::Removed : Removal::Failed;
  }
  return Removal::Kept;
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
  // Of three entries, one removed, one changed and one failed, `left` holds 1, or 2 when a sync
  // fails. The changed one is not tried again.
  const bool synced =
      SyncDirectory(files, directory + "new") && SyncDirectory(files, directory + "cur");
  // Removals not on the disk yet are made again, or found made, the next time.
  if (!synced) outcome.left.insert(outcome.left.end(), done.begin(), done.end());
  return outcome;
}

Completion CompleteRewrite(const DosFiles& files, const std::string& directory,
                           MaildirIndex& index) {
  Completion completion;
  if (index.join) {
    completion.join = SettleJoin(files, *index.join);
    // Join and removals both stay in the index for a later opening.
    if (completion.join == JoinState::Busy) return completion;
    // The note beside the target goes with the join it told of.
    RemoveJoinNoteOf(files, *index.join, MaildirIndexFile(directory));
    // Reset only now, as the two calls above still read it.
    index.join.reset();
    // The join does not stand as done, so the message files must stay: their entries are dropped
    // and nothing is deleted.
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
