#include "rewrite/rewrite_completion.h"

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <vector>

#include "maildir/maildir_index.h"
#include "maildir/maildir_removals.h"
#include "mailfile/index_access.h"
#include "mailfile/index_file_io.h"
#include "platform/mailbox_lock.h"
#include "platform/safe_writing.h"
#include "program/frame.h"
#include "program/path_splitter.h"
#include "rewrite/rewrite_text.h"

namespace tolvar {
namespace {

bool RemoveIfThere(const DosFiles& files, const std::string& name) {
  return name.empty() || files.Remove(name) == dos_error::kNone || !NameExists(files, name);
}

// Mail that reached the Mailfile after a stop lies beyond the most the rewrite read or wrote:
// it goes after the new contents in the work file, which is then what is written back.
bool KeepLaterMail(File& mailfile, File& work, const RewriteJournal& journal, RangeCopier& copier) {
  const int64_t length = mailfile.Size();
  if (length < 0 || work.Size() < 0) return false;
  const int64_t most = std::max(journal.oldSize, journal.from + work.Size());
  if (length <= most) return true;
  return work.Seek(work.Size()) && copier.Copy(mailfile, most, length, work) && work.Sync();
}

// The new contents in the Mailfile's place after its unchanged front, cut to their length, on
// the disk.
bool WriteBack(File& work, File& mailfile, int64_t from, RangeCopier& copier) {
  const int64_t size = work.Size();
  return size >= 0 && mailfile.Seek(from) && copier.Copy(work, 0, size, mailfile) &&
         mailfile.Truncate(from + size) && mailfile.Sync();
}

// The note, the work files and the journal go, the journal last, each only once the one
// before is gone: a journal left tells what is still to be removed.
bool RemoveRecords(const DosFiles& files, const std::string& journalName,
                   const RewriteJournal& journal) {
  return (!journal.join || RemoveIfThere(files, JoinNoteNameFor(journal.join->target))) &&
         RemoveIfThere(files, journal.workIndex) && RemoveIfThere(files, journal.workMailfile) &&
         RemoveIfThere(files, journalName) && SyncDirectory(files, DirectoryOf(journalName));
}

// The words with the names in them, as the screen shows their last components.
std::string Named(std::string_view words, std::initializer_list<std::string_view> names) {
  std::vector<std::string> leaves;
  for (std::string_view name : names) leaves.push_back(ShownLeaf(name));
  if (leaves.size() == 1) return MessageWithNames(words, {leaves[0]});
  return MessageWithNames(words, {leaves[0], leaves[1]});
}

Settlement Busy(const std::string& name) {
  return {Settled::Busy,
          Named("{} is locked by another program: an unfinished rewrite waits for it", {name})};
}

// A stopped rewrite of a Mailfile, from its journal, under the Mailfile's locks.
Settlement SettleJournal(const DosFiles& files, const std::string& journalName,
                         const RewriteJournal& journal) {
  const std::string& shown = journal.mailfile;
  // Rewritten already: what is left of its records goes.
  if (journal.done) {
    if (RemoveRecords(files, journalName, journal)) return {};
    return {Settled::Failed, Named("The work files of a rewrite of {} cannot be removed", {shown})};
  }

  DotLock lock;
  if (lock.Take(files, journal.mailfile) != LockStatus::Taken) return Busy(journal.mailfile);
  // A Mailfile gone since is made again from the new contents, which hold all it kept.
  OpenedFile mailfile = NameExists(files, journal.mailfile)
                            ? files.OpenUpdate(journal.mailfile, AtLink::Follow)
                            : files.CreateNew(journal.mailfile);
  if (mailfile.error != dos_error::kNone || LockForWriting(mailfile.file) != LockStatus::Taken)
    return Busy(journal.mailfile);
  auto undo = [&](std::string message) {
    RemoveRecords(files, journalName, journal);
    return Settlement{Settled::Undone, std::move(message)};
  };
  if (!journal.committed)
    return undo(Named("An unfinished rewrite of {} was undone: it is as it was", {shown}));
  if (journal.join && !JoinCommitted(files, *journal.join)) {
    const std::string& target = journal.join->target;
    switch (SettleJoin(files, *journal.join)) {
      case JoinState::Busy:
        return Busy(journal.join->target);
      case JoinState::Undone:
        return undo(Named("An unfinished join of {} into {} was undone: both are as they were",
                          {shown, target}));
      case JoinState::Changed:
        return undo(Named("{} changed after an unfinished join from {}: it may hold part of it",
                          {target, shown}));
      case JoinState::Done:
        break;
    }
  }
  RangeCopier copier;
  const bool finished = FinishRewrite(files, journalName, journal, mailfile.file, copier) ||
                        FinishRewrite(files, journalName, journal, mailfile.file, copier);
  if (!finished)
    return {Settled::Failed,
            Named("Write error (disk full?): an unfinished rewrite of {} waits", {shown})};
  return {Settled::Finished, Named("An unfinished rewrite of {} was finished", {shown})};
}

// A stopped rewrite of a Maildir that joined into a file here: finished or undone as the
// Maildir's opening does it, its index written with what is still to do.
Settlement SettleMaildirRewrite(const DosFiles& files, const std::string& indexName) {
  std::optional<MaildirIndex> index;
  {
    OpenedFile opened = files.OpenRead(indexName);
    std::optional<std::string> bytes;
    if (opened.error == dos_error::kNone && opened.file.Size() >= 0)
      bytes = ReadBytes(opened.file, 0, static_cast<size_t>(opened.file.Size()));
    if (bytes) index = ReadMaildirIndex(*bytes);
  }
  if (!index || index->removals.empty()) return {};
  const std::string directory = DirectoryOf(indexName);
  const std::string shown = directory.substr(0, directory.size() - 1);
  const Completion completion = CompleteRewrite(files, directory, *index);
  if (completion.join == JoinState::Busy) return Busy(shown);
  if (!WriteIndexFile(files, MaildirIndexToWrite(indexName, directory, *index)))
    return {Settled::Failed,
            Named("Write error (disk full?): an unfinished rewrite of Maildir {} waits", {shown})};
  return completion.join == JoinState::Done
             ? Settlement{Settled::Finished,
                          Named("An unfinished rewrite of Maildir {} was finished", {shown})}
             : Settlement{Settled::Undone,
                          Named("An unfinished join of Maildir {} was undone", {shown})};
}

// The join a note tells of, when no rewrite's record is left to settle it by: cut back when
// the target did not take the items.
Settlement SettleNotedJoin(const DosFiles& files, const JoinRecord& join) {
  const std::string& target = join.target;
  switch (SettleJoin(files, join)) {
    case JoinState::Busy:
      return Busy(join.target);
    case JoinState::Undone:
      return {Settled::Undone, Named("An unfinished join into {} was undone", {target})};
    case JoinState::Changed:
      return {Settled::Undone,
              Named("{} changed after an unfinished join: it may hold part of it", {target})};
    case JoinState::Done:
      break;
  }
  return {};
}

// The note of a join into a file of this directory: settled by the rewrite's record it names
// (a Mailfile's journal, a Maildir's index), else by the join it holds.
Settlement SettleJoinNote(const DosFiles& files, const std::string& noteName) {
  const std::optional<JoinNote> note = ReadJoinNote(files, noteName);
  if (!note) return {};
  if (!note->record.empty() && NameExists(files, note->record)) {
    if (const std::optional<RewriteJournal> journal = ReadJournal(files, note->record))
      return SettleJournal(files, note->record, *journal);
  }
  Settlement settlement = !note->record.empty() && NameExists(files, note->record)
                              ? SettleMaildirRewrite(files, note->record)
                              : SettleNotedJoin(files, note->join);
  if (settlement.what != Settled::Busy && settlement.what != Settled::Failed)
    RemoveIfThere(files, noteName);
  return settlement;
}

void Add(Settlement& to, const Settlement& more) {
  if (more.what == Settled::Nothing) return;
  if (to.what == Settled::Nothing || more.what == Settled::Busy || more.what == Settled::Failed)
    to.what = more.what;
  to.message += (to.message.empty() ? "" : "; ") + more.message;
}

}  // namespace

bool FinishRewrite(const DosFiles& files, const std::string& journalName,
                   const RewriteJournal& journal, File& mailfile, RangeCopier& copier) {
  // Run again after a failure: as far as the journal on the disk says it went.
  const std::optional<RewriteJournal> onDisk = ReadJournal(files, journalName);
  if (!onDisk) return !NameExists(files, journalName);
  if (onDisk->done) return RemoveRecords(files, journalName, journal);
  OpenedFile work = files.OpenUpdate(journal.workMailfile);
  if (work.error != dos_error::kNone || !KeepLaterMail(mailfile, work.file, journal, copier))
    return false;
  if (!journal.workIndex.empty() && NameExists(files, journal.workIndex)) {
    if (files.Replace(journal.workIndex, journal.index) != dos_error::kNone) return false;
  } else if (journal.indexGoes && !RemoveIfThere(files, journal.index)) {
    return false;
  }
  // Marked done once the Mailfile and its index are rewritten: from there the records only go.
  return SyncDirectory(files, DirectoryOf(journal.index)) &&
         WriteBack(work.file, mailfile, journal.from, copier) &&
         MarkJournalDone(files, journalName) && RemoveRecords(files, journalName, journal);
}

Settlement SettleStoppedRewrites(const DosFiles& files, const std::string& name) {
  const std::string directory = DirectoryOf(name);
  Settlement settlement;
  const std::string journalName = directory + kJournalName;
  if (NameExists(files, journalName)) {
    if (const std::optional<RewriteJournal> journal = ReadJournal(files, journalName))
      Add(settlement, SettleJournal(files, journalName, *journal));
    else if (IsCutJournal(files, journalName))
      RemoveIfThere(files, journalName);  // stopped as it began: nothing else was made
  }
  const std::string noteName = directory + kJoinNoteName;
  if (IsCutJoinNote(files, noteName))
    RemoveIfThere(files, noteName);  // stopped as it was written: the join had not begun
  else if (NameExists(files, noteName))
    Add(settlement, SettleJoinNote(files, noteName));
  return settlement;
}

}  // namespace tolvar
