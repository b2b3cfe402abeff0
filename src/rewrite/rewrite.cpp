// The order of a rewrite is what keeps the mail: everything is written and synced first (the
// join target in place, the new Mailfile and index under work names), and only then do the
// new files take the old names and the old ones go. Until that point any failure puts the
// join target back and removes the work files; after it, nothing is undone.
#include "rewrite/rewrite.h"

#include <algorithm>

#include "maildir/maildir_members.h"
#include "maildir/maildir_names.h"
#include "mailfile/index_access.h"
#include "mailfile/index_format.h"
#include "mailfile/indexing_pass.h"
#include "mailfile/postmark.h"
#include "mailfile/range_records.h"
#include "platform/mailbox_lock.h"
#include "platform/safe_writing.h"
#include "program/frame.h"
#include "program/path_splitter.h"
#include "rewrite/destination.h"
#include "rewrite/item_dressing.h"
#include "rewrite/join_target.h"
#include "rewrite/maildir_rewrite.h"
#include "rewrite/rewrite_completion.h"
#include "rewrite/rewrite_journal.h"
#include "rewrite/rewrite_source.h"
#include "rewrite/rewrite_text.h"

namespace tolvar {
namespace {

constexpr const char* kWorkMailfile = "Tol2temp.$$$";
constexpr const char* kWorkIndex = "Tol2indx.$$$";
constexpr const char* kTooLarge = "The result would reach beyond 99,999,999 bytes: nothing written";
constexpr const char* kFallbackNotice =
    "Names <M_ddmmyy.N_X> not free: files are named NEWMAILS.$$$, NEWMAILS.$_X !!";

// F5, F8 and F9: the Mailfile is read again after them.
bool ReloadsMailfile(ListAction action) {
  return action == ListAction::DropDeletedAndReload || action == ListAction::ExtractKeptAndReload ||
         action == ListAction::OnlyKeptAndReload;
}

class Rewrite {
 public:
  Rewrite(const DosFiles& files, const RewriteRequest& request)
      : files_(files),
        request_(request),
        series_(request.type == SourceType::Series && !request.maildir),
        splitType_(request.type == SourceType::Series ? SplitType::Series : request.split) {}

  RewriteResult Run() {
    if (std::optional<std::string> refusal = Prepare())
      return Unchanged(RewriteOutcome::Refused, *refusal);
    Step("locked");
    if (!WriteFiles() || !Commit()) {
      if (unfinished_) return Unfinished();
      Undo();
      return Unchanged(RewriteOutcome::Failed, failure_.empty() ? WriteError() : failure_);
    }
    Step("done");
    return Done();
  }

 private:
  void Step(std::string_view step) const {
    if (request_.atStep) request_.atStep(step);
  }

  // --- Before anything is written --------------------------------------------------------
  std::optional<std::string> Prepare() {
    if (request_.listAction == ListAction::None || request_.type == SourceType::Html)
      return std::string("Nothing to rewrite");
    const std::string from = series_ ? request_.series.directory : DirectoryOf(request_.sourceFile);
    if (!request_.maildir && IsMaildirFolder(files_, from))
      return std::string("Files of a Maildir's folder are not rewritten: read the Maildir");
    std::optional<std::string> refusal = request_.maildir ? OpenMaildir()
                                         : series_        ? OpenSeries()
                                                          : OpenMailfile();
    if (!refusal) refusal = CheckWorkNames();
    if (!refusal && JoinsTarget(request_.listAction)) {
      target_.emplace(files_);
      refusal = target_->Prepare(request_, splitType_, OwnFiles(), request_.indexFile);
      if (!refusal && NameExists(files_, JoinNoteNameFor(target_->Real())))
        refusal =
            LeafMessage("An unfinished join into {} is left: open it again first", target_->Name());
    }
    return refusal ? refusal : Plan();
  }

  std::optional<std::string> OpenMailfile() {
    const std::string& name = request_.sourceFile;
    if (request_.indexFile.empty()) return LeafMessage("{} has no index: nothing written", name);
    std::optional<std::string> real = ResolvedDosName(files_, name);
    if (!real) return Unreadable(name);
    mailfile_ = *real;
    directory_ = DirectoryOf(mailfile_);
    indexDirectory_ = DirectoryOf(request_.indexFile);
    if (LockStatus status = lock_.Take(files_, mailfile_); status != LockStatus::Taken)
      return LockRefusal(status, name, "nothing written");
    OpenedFile opened = files_.OpenUpdate(mailfile_, AtLink::Follow);
    if (opened.error == dos_error::kPermissionDenied)
      return LeafMessage("{} is write-protected: nothing written", name);
    if (opened.error != dos_error::kNone) return Unreadable(name);
    source_ = std::move(opened.file);
    if (LockStatus status = LockForWriting(source_); status != LockStatus::Taken)
      return LockRefusal(status, name, "nothing written");
    sources_.emplace(source_);
    journalName_ = JournalNameFor(request_.indexFile);
    if (NameExists(files_, journalName_))
      return LeafMessage("An unfinished rewrite is left beside {}: open it again first", name);
    return LoadMailfileItems(files_, request_, mailfile_, source_, content_);
  }

  std::optional<std::string> OpenSeries() {
    directory_ = indexDirectory_ = request_.series.directory;
    std::optional<std::string> refusal = LoadSeriesItems(files_, request_, content_);
    sources_.emplace(files_, content_.members);
    return refusal;
  }

  std::optional<std::string> OpenMaildir() {
    directory_ = indexDirectory_ = request_.series.directory;
    maildir_.emplace(files_, request_);
    std::optional<std::string> refusal = maildir_->Load(content_);
    sources_.emplace(files_, content_.members);
    return refusal;
  }

  // A work file left by an earlier run may hold the only copy of mail: it is never replaced.
  std::optional<std::string> CheckWorkNames() {
    workMailfile_ = directory_ + kWorkMailfile;
    workIndex_ = indexDirectory_ + kWorkIndex;
    for (const std::string& work : {workMailfile_, workIndex_}) {
      if (NameExists(files_, work))
        return MessageWithNames("{} is left from an earlier run: rename or delete it first",
                                {work});
    }
    return std::nullopt;
  }

  // The files the join target must not be.
  std::vector<std::string> OwnFiles() const {
    std::vector<std::string> own = {HostPathOf(files_, workMailfile_),
                                    HostPathOf(files_, workIndex_)};
    if (!mailfile_.empty()) own.push_back(HostPathOf(files_, mailfile_));
    if (!request_.indexFile.empty()) own.push_back(HostPathOf(files_, request_.indexFile));
    for (const std::string& member : content_.members) own.push_back(HostPathOf(files_, member));
    return own;
  }

  // Every item is given its place, its "." line and its record, and the mail that arrived
  // meanwhile its records, before a byte is written: what does not fit is refused whole.
  std::optional<std::string> Plan() {
    if (target_) {
      targetOut_ = Destination(target_->Size(), target_->Records());
      if (!target_->Lead().empty()) targetOut_.Lead(target_->Lead());
    }
    for (const SourceItem& item : content_.items) {
      const ItemDestination destination = DestinationOf(request_.listAction, item.mark);
      if (maildir_ && maildir_->Stays(item, destination)) continue;
      if (destination == ItemDestination::Dropped) continue;
      const bool toTarget = destination == ItemDestination::Target;
      const ItemGoes goes = !toTarget           ? ItemGoes::OwnMailfile
                            : target_->IsMbox() ? ItemGoes::MboxTarget
                                                : ItemGoes::OtherTarget;
      File* file = sources_->Get(item.file);
      std::optional<ItemDressing> dressing;
      std::optional<int64_t> size;
      if (file)
        dressing =
            ReadDressing(*file, item.start, item.end, splitType_, goes, PostmarkDateOf(item));
      if (dressing) size = DressedSize(*file, item.start, item.end, *dressing);
      if (!size) return Unreadable(SourceName(item));
      (toTarget ? targetOut_ : newFile_).AddItem(item, *dressing, *size);
    }
    if (std::optional<std::string> refusal = PlanNewMail()) return refusal;
    if (newFile_.TooFar() || targetOut_.TooFar()) return kTooLarge;
    if (target_ && targetOut_.Records() > kMaxItems)
      return LeafMessage(
          "{} would hold more than " + std::to_string(kMaxItems) + " items: nothing joined",
          target_->Name());
    return std::nullopt;
  }

  // The bytes after the indexed part go after the rewritten items, unchanged, with the
  // records an index update would give them.
  std::optional<std::string> PlanNewMail() {
    if (content_.tailEnd <= content_.tailStart) return std::nullopt;
    const int64_t shift = newFile_.Next() - content_.tailStart;
    std::optional<RangeRecords> split = SplitRange(source_, content_.tailStart, content_.tailEnd,
                                                   splitType_, newFile_.Records() + 1, shift);
    if (!split) return Unreadable(request_.sourceFile);
    if (split->tooFar) return kTooLarge;
    if (split->cut) notices_.push_back(kItemsLeftOut);
    newFile_.AddBytes(0, content_.tailStart, content_.tailEnd);
    newFile_.AddRecords(split->records, split->count);
    if (request_.listAction == ListAction::JoinAndLeave)
      notices_.push_back(LeafMessage(content_.itemsLeftOut
                                         ? "The items after 9999 stay in {}"
                                         : "New mail that arrived meanwhile stays in {}",
                                     request_.sourceFile));
    return std::nullopt;
  }

  // The postmark date of a message without a Date: line: a Maildir's message was delivered
  // at the time its name begins with; else the time of the join.
  std::string PostmarkDateOf(const SourceItem& item) const {
    if (!maildir_) return request_.postmarkDate;
    const std::string& name = content_.members[static_cast<size_t>(item.file)];
    const std::optional<int64_t> delivered = DeliveryTime(name.substr(name.rfind('\\') + 1));
    return delivered ? PostmarkDateAt(*delivered) : request_.postmarkDate;
  }

  std::string SourceName(const SourceItem& item) const {
    return series_ || maildir_ ? content_.members[static_cast<size_t>(item.file)]
                               : request_.sourceFile;
  }

  // --- Writing ---------------------------------------------------------------------------
  bool WriteFiles() {
    copier_.emplace(request_.progress, newFile_.Size() + targetOut_.Size() - targetOut_.Base());
    if (!series_ && !maildir_) return WriteMailfileFiles();
    if (maildir_ && !WriteMaildirIntent()) return false;
    if (target_ && !WriteNote(maildir_ ? MaildirIndexFile(directory_) : std::string()))
      return false;
    if (target_ && !target_->Append(targetOut_, *sources_, *copier_)) return false;
    if (series_ && !newFile_.Empty() && !WriteWorkFiles()) return false;
    if (target_ && !target_->Commit(targetOut_, request_)) return false;
    RemoveNote();  // the target took the items: the rest is the source's
    return true;
  }

  // The journal is begun before the work files and committed once they are whole; a join's
  // note is beside its target before a byte goes to it. From the journal's commit on, a stop
  // is finished by the next opening (or, while the target has not taken the items, undone).
  bool WriteMailfileFiles() {
    journal_ = RewriteJournal{};
    journal_.mailfile = mailfile_;
    journal_.index = request_.indexFile;
    journal_.workMailfile = workMailfile_;
    if (!newFile_.Empty()) journal_.workIndex = workIndex_;
    if (!BeginJournal(files_, journalName_, journal_)) return false;
    journalBegun_ = true;
    const int64_t from = newFile_.UnchangedPrefix();
    if (!WriteWorkFiles(from)) return false;
    journal_.committed = true;
    journal_.from = from;
    journal_.oldSize = content_.tailEnd;
    journal_.newSize = newFile_.Size();
    journal_.indexGoes = newFile_.Empty();
    if (target_) journal_.join = target_->Pending(targetOut_);
    // The room a longer Mailfile needs is taken before: it cannot run out half-way.
    if (journal_.newSize > journal_.oldSize && !source_.Reserve(journal_.newSize)) return false;
    if (!CommitJournal(files_, journalName_, journal_)) return false;
    Step("committed");
    if (!target_) return true;
    if (!WriteNote(journalName_)) return false;
    Step("joining");
    return target_->Append(targetOut_, *sources_, *copier_) &&
           target_->Commit(targetOut_, request_);
  }

  // Once more when it does not go at once: a note left makes the target's opening look again.
  void RemoveNote() {
    if (noteName_.empty()) return;
    if (files_.Remove(noteName_) != dos_error::kNone) files_.Remove(noteName_);
    noteName_.clear();
  }

  // Beside the target, before a byte goes to it: its opening finds the join there, and the
  // record of the rewrite that makes it.
  bool WriteNote(const std::string& record) {
    const std::string note = JoinNoteNameFor(target_->Real());
    if (!WriteJoinNote(files_, note, {record, target_->Pending(targetOut_)})) return false;
    noteName_ = note;
    return true;
  }

  // The new Mailfile (from the byte `from` on: the front stays as it is in the Mailfile), and
  // its index when it keeps an item.
  bool WriteWorkFiles(int64_t from = 0) {
    OpenedFile mailfile = files_.CreateNew(workMailfile_);
    if (mailfile.error != dos_error::kNone) return false;
    madeWorkMailfile_ = true;
    if (!newFile_.Write(mailfile.file, *sources_, *copier_, from) || !mailfile.file.Sync() ||
        mailfile.file.Close() != dos_error::kNone)
      return false;
    if (newFile_.Empty()) return true;
    OpenedFile index = files_.CreateNew(workIndex_);
    if (index.error != dos_error::kNone) return false;
    madeWorkIndex_ = true;
    const std::string pattern =
        SeriesPattern(request_.series.mode, request_.series.root, request_.series.extension);
    const std::string header =
        RewrittenHeader(content_.oldIndex.header, newFile_.Size() + 1,
                        BuiltDescription(request_.type, request_.sourceFile, directory_, pattern));
    return index.file.WriteAll(header + "\r\n" + newFile_.NewRecords()) && index.file.Sync() &&
           index.file.Close() == dos_error::kNone;
  }

  // The Maildir's list of what is to go is on the disk before the join begins, so that a stop
  // in the join is undone and a stop after it is finished, whatever the moment.
  bool WriteMaildirIntent() {
    std::optional<JoinRecord> join;
    if (target_) join = target_->Pending(targetOut_);
    if (maildir_->WriteIntent(join)) return true;
    failure_ = LeafMessage("Write error (disk full?): {} and its index left as they were",
                           request_.sourceFile);
    return false;
  }

  // --- Taking the old names --------------------------------------------------------------
  bool Commit() {
    if (maildir_) {
      maildir_->Finish(notices_);
      return true;
    }
    if (series_) return CommitSeries();
    // Written back into the Mailfile itself, so that a deliverer that opened it before it
    // waited for the locks appends to the Mailfile; a Mailfile left without items stays,
    // empty, for the same reason. Once more on a failure, then left to the next opening.
    unfinished_ = true;
    if (FinishRewrite(files_, journalName_, journal_, source_, *copier_) ||
        FinishRewrite(files_, journalName_, journal_, source_, *copier_)) {
      unfinished_ = false;
      return true;
    }
    failure_ = LeafMessage(
        "Write error (disk full?): the rewrite of {} is finished when it is opened again",
        request_.sourceFile);
    return false;
  }

  bool CommitSeries() {
    if (!newFile_.Empty()) {
      if (!ChooseSeriesNames()) return false;
      if (files_.Rename(workMailfile_, newName_) != dos_error::kNone) return false;
      madeWorkMailfile_ = false;
      if (files_.Rename(workIndex_, newIndexName_) != dos_error::kNone) {
        // The members are all there still; the copy goes.
        files_.Remove(newName_);
        return false;
      }
      madeWorkIndex_ = false;
    }
    // The members go only once the new Mailfile is on the disk by its name.
    if (SyncDirectories())
      RemoveMembers();
    else
      notices_.push_back("The series files are kept: the new Mailfile may not be on the disk");
    return true;
  }

  bool SyncDirectories() {
    bool synced = SyncDirectory(files_, directory_);
    if (indexDirectory_ != directory_) synced = SyncDirectory(files_, indexDirectory_) && synced;
    return synced;
  }

  // "M_ddmmyy.N" for the first N at which neither the name nor its index is taken; else the
  // fallback names when both are free. Files already there are never replaced.
  bool ChooseSeriesNames() {
    std::optional<DosDateTime> date = request_.nameDate;
    if (!date) date = files_.FileDate(workMailfile_);
    if (!date) return false;
    auto tryName = [this](const std::string& leaf) {
      newName_ = directory_ + leaf;
      newIndexName_ = IndexNameFor(directory_, leaf);
      return !NameExists(files_, newName_) && !NameExists(files_, newIndexName_);
    };
    for (int digit = 0; digit <= 9; ++digit) {
      if (tryName(SeriesMailfileName(*date, digit))) return true;
    }
    if (tryName(kFallbackMailfile)) {
      notices_.push_back(kFallbackNotice);
      return true;
    }
    failure_ = "Names <M_ddmmyy.N_X> and NEWMAILS.$$$ are all taken: nothing written";
    return false;
  }

  // A member changed since it was read (or one that will not go) is kept and told.
  void RemoveMembers() {
    int kept = 0;
    for (size_t i = 0; i < content_.members.size(); ++i) {
      const std::string& member = content_.members[i];
      if (StampOf(files_, member) != content_.stamps[i] ||
          files_.Remove(member) != dos_error::kNone)
        ++kept;
    }
    SyncDirectory(files_, directory_);
    if (kept > 0)
      notices_.push_back(std::to_string(kept) +
                         " series file(s) kept: changed meanwhile, or not removable");
  }

  // --- Putting back --------------------------------------------------------------------------
  void Undo() {
    if (target_) target_->Rollback();
    if (maildir_ && !maildir_->PutBack())
      failure_ = "Write error (disk full?): nothing removed; the next reading mends the index";
    RemoveNote();
    if (madeWorkMailfile_) files_.Remove(workMailfile_);
    if (madeWorkIndex_) files_.Remove(workIndex_);
    if (journalBegun_) files_.Remove(journalName_);
  }

  std::string WriteError() const {
    const std::string target = target_ ? ShownLeaf(target_->Name()) : "";
    if (series_) {
      return MessageWithNames(std::string("Write error (disk full?): the series files") +
                                  (target_ ? " and {}" : "") + " left as they were",
                              {target});
    }
    return MessageWithNames(std::string("Write error (disk full?): {}") +
                                (target_ ? " and {}" : " and its index") + " left as they were",
                            {ShownLeaf(request_.sourceFile), target});
  }

  // --- Results ---------------------------------------------------------------------------
  RewriteResult Unchanged(RewriteOutcome outcome, std::string message) const {
    RewriteResult result;
    result.outcome = outcome;
    result.message = std::move(message);
    result.SourceFile = request_.sourceFile;
    result.IndexFile = request_.indexFile;
    return result;
  }

  // Past the journal's commit, a write failed twice: the next opening finishes the rewrite;
  // meanwhile the Mailfile is read from no table of this one.
  RewriteResult Unfinished() const {
    RewriteResult result;
    result.outcome = RewriteOutcome::Unfinished;
    result.next = AfterRewrite::Leave;
    result.message = failure_;
    result.FileSpec = DirectoryOf(request_.sourceFile) + "*.*";
    return result;
  }

  RewriteResult Done() const {
    RewriteResult result;
    for (const std::string& notice : notices_) {
      if (!result.message.empty()) result.message += "; ";
      result.message += notice;
    }
    result.seriesJoined = series_;
    // Only a reload that left items where the source was reads it again.
    const bool readAgain = ReloadsMailfile(request_.listAction) && !KeepsNothing();
    result.next = readAgain ? AfterRewrite::ReadAgain : AfterRewrite::Leave;
    const std::string listing =
        (series_ ? request_.series.directory : DirectoryOf(request_.sourceFile)) + "*.*";
    if (request_.listAction == ListAction::JoinAndLeave) {
      result.FileSpec = listing;
    } else if (KeepsNothing() || (series_ && !readAgain)) {
      result.IndexFile = request_.indexFile;
      result.FileSpec = listing;
    } else {
      result.SourceFile = series_ ? newName_ : request_.sourceFile;
      result.IndexFile = series_ ? newIndexName_ : request_.indexFile;
    }
    return result;
  }

  // No item is left where the source was.
  bool KeepsNothing() const { return maildir_ ? maildir_->KeepsNothing() : newFile_.Empty(); }

  const DosFiles& files_;
  const RewriteRequest& request_;
  const bool series_;
  const SplitType splitType_;
  std::string mailfile_;        // the file the Mailfile's name leads to
  std::string directory_;       // where the new Mailfile is written
  std::string indexDirectory_;  // where the new index is written
  std::string workMailfile_, workIndex_;
  DotLock lock_;
  File source_;  // the Mailfile, open and locked until the end
  SourceContent content_;
  std::optional<SourceFiles> sources_;
  std::optional<JoinTarget> target_;
  std::optional<MaildirRewrite> maildir_;
  Destination newFile_{0, 0};
  Destination targetOut_{0, 0};
  bool madeWorkMailfile_ = false;
  bool madeWorkIndex_ = false;
  std::optional<RangeCopier> copier_;
  std::string journalName_;  // a Mailfile's: beside its index
  RewriteJournal journal_;
  bool journalBegun_ = false;
  std::string noteName_;                // the note beside the target, once written
  bool unfinished_ = false;             // past the journal's commit: finished by the next opening
  std::string newName_, newIndexName_;  // a series: the names of its new Mailfile
  std::vector<std::string> notices_;
  std::string failure_;  // a failure told in other words than the plain write error
};

}  // namespace

RewriteResult RunRewrite(const DosFiles& files, const RewriteRequest& request) {
  return Rewrite(files, request).Run();
}

}  // namespace tolvar
