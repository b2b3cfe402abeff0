#include "items/rewrite_completion.h"

#include <algorithm>
#include <optional>

#include "items/rewrite_text.h"
#include "maildir/maildir_index.h"
#include "maildir/maildir_removals.h"
#include "mailfile/index_access.h"
#include "mailfile/index_file_io.h"
#include "platform/mailbox_lock.h"
#include "platform/safe_writing.h"
#include "program/path_splitter.h"

namespace tolvar {
namespace {

bool RemoveIfThere(const DosFiles& files, const std::string& name) {
  return name.empty() || files.Remove(name) == dos_error::kNone || !NameExists(files, name);
}

// Mail that reached the Mailfile after a stop lies beyond the most the rewrite read or wrote:
// it goes after the new contents in the work file, which is then what is written back.
bool KeepLaterMail(File& mailfile, File& work, int64_t oldSize, RangeCopier& copier) {
  const int64_t length = mailfile.Size();
  const int64_t most = std::max(oldSize, work.Size());
  if (length < 0 || work.Size() < 0) return false;
  if (length <= most) return true;
  return work.Seek(work.Size()) && copier.Copy(mailfile, most, length, work) && work.Sync();
}

// The new contents in the Mailfile's place: from the first byte that changes, cut to their
// length, on the disk.
bool WriteBack(File& work, File& mailfile, int64_t from, RangeCopier& copier) {
  const int64_t size = work.Size();
  return size >= 0 && from <= size && mailfile.Seek(from) &&
         copier.Copy(work, from, size, mailfile) && mailfile.Truncate(size) && mailfile.Sync();
}

// The note, the journal and the work files go, in this order and each only once the one
// before is gone: a journal left stays with the work files it is finished from.
bool RemoveRecords(const DosFiles& files, const std::string& journalName,
                   const RewriteJournal& journal) {
  return (!journal.join || RemoveIfThere(files, JoinNoteNameFor(journal.join->target))) &&
         RemoveIfThere(files, journalName) && SyncDirectory(files, DirectoryOf(journalName)) &&
         RemoveIfThere(files, journal.workIndex) && RemoveIfThere(files, journal.workMailfile);
}

Settlement Busy(const std::string& name) {
  return {Settled::Busy, ShownLeaf(name) +
                             " is locked by another program: an unfinished rewrite waits for it"};
}

// A stopped rewrite of a Mailfile, from its journal, under the Mailfile's locks.
Settlement SettleJournal(const DosFiles& files, const std::string& journalName,
                         const RewriteJournal& journal) {
  const std::string shown = ShownLeaf(journal.mailfile);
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
    return undo("An unfinished rewrite of " + shown + " was undone: " + shown + " is as it was");
  if (journal.join && !JoinCommitted(files, *journal.join)) {
    const std::string target = ShownLeaf(journal.join->target);
    switch (SettleJoin(files, *journal.join)) {
      case JoinState::Busy:
        return Busy(journal.join->target);
      case JoinState::Undone:
        return undo("An unfinished join of " + shown + " into " + target +
                    " was undone: both are as they were");
      case JoinState::Changed:
        return undo(target + " changed after an unfinished join: " + shown +
                    " is as it was, " + target + " may hold part of it");
      case JoinState::Done:
        break;
    }
  }
  RangeCopier copier;
  const bool finished = FinishRewrite(files, journalName, journal, mailfile.file, copier) ||
                        FinishRewrite(files, journalName, journal, mailfile.file, copier);
  if (!finished)
    return {Settled::Failed, "Write error (disk full?): the unfinished rewrite of " + shown +
                                 " is finished at its next opening"};
  return {Settled::Finished, "An unfinished rewrite of " + shown + " was finished"};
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
  const std::string shown = ShownLeaf(directory.substr(0, directory.size() - 1));
  const Completion completion = CompleteRewrite(files, directory, *index);
  if (completion.join == JoinState::Busy) return Busy(shown);
  if (!WriteIndexFile(files, MaildirIndexToWrite(indexName, directory, *index)))
    return {Settled::Failed, "Write error (disk full?): the unfinished rewrite of Maildir " +
                                 shown + " is finished at its next opening"};
  return completion.join == JoinState::Done
             ? Settlement{Settled::Finished,
                          "An unfinished rewrite of Maildir " + shown + " was finished"}
             : Settlement{Settled::Undone,
                          "An unfinished join of Maildir " + shown + " was undone"};
}

// The note of a join into a file of this directory names the rewrite's record.
Settlement SettleJoinNote(const DosFiles& files, const std::string& noteName) {
  const std::optional<std::string> record = ReadJoinNote(files, noteName);
  if (!record) return {};
  if (!NameExists(files, *record)) {
    // The rewrite went to its end but for this note.
    RemoveIfThere(files, noteName);
    return {};
  }
  if (const std::optional<RewriteJournal> journal = ReadJournal(files, *record))
    return SettleJournal(files, *record, *journal);
  Settlement settlement = SettleMaildirRewrite(files, *record);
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
  OpenedFile work = files.OpenUpdate(journal.workMailfile);
  if (work.error != dos_error::kNone ||
      !KeepLaterMail(mailfile, work.file, journal.oldSize, copier))
    return false;
  if (!journal.workIndex.empty() && NameExists(files, journal.workIndex)) {
    if (files.Replace(journal.workIndex, journal.index) != dos_error::kNone) return false;
  } else if (journal.indexGoes && !RemoveIfThere(files, journal.index)) {
    return false;
  }
  return SyncDirectory(files, DirectoryOf(journal.index)) &&
         WriteBack(work.file, mailfile, journal.from, copier) &&
         RemoveRecords(files, journalName, journal);
}

Settlement SettleStoppedRewrites(const DosFiles& files, const std::string& name) {
  const std::string directory = DirectoryOf(name);
  Settlement settlement;
  const std::string journalName = directory + kJournalName;
  if (NameExists(files, journalName)) {
    if (const std::optional<RewriteJournal> journal = ReadJournal(files, journalName))
      Add(settlement, SettleJournal(files, journalName, *journal));
  }
  const std::string noteName = directory + kJoinNoteName;
  if (NameExists(files, noteName)) Add(settlement, SettleJoinNote(files, noteName));
  return settlement;
}

}  // namespace tolvar
