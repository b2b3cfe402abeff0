/*
 * Matches a Maildir's message list against its index and files, then swaps index contents around
 * the removal of those files. Load records what it finds in vectors that share the list's
 * positions, and each item carries its position as its file number. Stays uses that number to sort
 * the item into the records kept or the files to remove. WriteIntent and Finish write from these
 * two lists, so every item must have passed through Stays before them.
 */
#include "rewrite/maildir_rewrite.h"

#include "maildir/maildir_members.h"
#include "maildir/maildir_removals.h"
#include "mailfile/index_access.h"
#include "mailfile/index_file_io.h"
#include "mailfile/index_format.h"
#include "rewrite/item_bytes.h"

namespace tolvar {
namespace {

std::string Changed(const std::string& maildir) {
  return LeafMessage("{} changed since it was read: nothing written", maildir);
}

// The bytes of an index, whole; none when it cannot be read.
std::optional<std::string> ReadWhole(const DosFiles& files, const std::string& name) {
  OpenedFile opened = files.OpenRead(name);
  if (opened.error != dos_error::kNone || opened.file.Size() < 0) return std::nullopt;
  return ReadBytes(opened.file, 0, static_cast<size_t>(opened.file.Size()));
}

// The index as the bytes hold it, to be written back exactly.
IndexToWrite AsRead(const std::string& name, std::string_view bytes, size_t records) {
  // The bytes must reach the end of the records, since substr throws when it starts beyond the
  // end. Load calls this only after the index has parsed and its record count matches.
  const auto recordsEnd = static_cast<size_t>(IndexLength(static_cast<int>(records)));
  return {name, std::string(bytes.substr(kIndexLineBytes, recordsEnd - kIndexLineBytes)),
          std::string(bytes.substr(0, kIndexLineWidth)), std::string(bytes.substr(recordsEnd))};
}

}  // namespace

// The request is held by reference, so it must outlive this object.
MaildirRewrite::MaildirRewrite(const DosFiles& files, const RewriteRequest& request)
    : files_(files),
      request_(request),
      directory_(request.series.directory),
      indexName_(MaildirIndexFile(request.series.directory)) {}

std::optional<std::string> MaildirRewrite::Load(SourceContent& content) {
  const std::string& maildir = request_.sourceFile;
  const std::vector<std::string>& members = request_.series.members;
  // One position indexes members and items alike in the loop below.
  if (members.size() != request_.items.size()) return Changed(maildir);
  const std::optional<std::string> bytes = ReadWhole(files_, indexName_);
  if (!bytes) return LeafMessage("{} has no index: nothing written", maildir);
  const std::optional<MaildirIndex> index = ReadMaildirIndex(*bytes);
  if (!index) return Changed(maildir);
  // WriteIntent lists only this rewrite's removals, so going on would overwrite the list still
  // pending.
  if (!index->removals.empty())
    return LeafMessage("A stopped rewrite of {} is not finished: read it again first", maildir);
  if (index->records.size() != members.size()) return Changed(maildir);
  oldIndex_ = AsRead(indexName_, *bytes, members.size());
  oldRecords_ = index->records;

  for (size_t i = 0; i < members.size(); ++i) {
    // Compared position by position: members a, b against records b, a are refused at the first,
    // though the counts agree.
    if (oldRecords_[i].uniqueName != MemberUniqueName(members[i])) return Changed(maildir);
    const std::optional<std::string> now = LocateMaildirMember(files_, directory_, members[i]);
    std::optional<MaildirRemoval> found;
    if (now) found = RemovalOf(files_, directory_, *now);
    if (!found)
      return LeafMessage("A message of {} is gone since it was read: nothing written", maildir);
    const std::string name = directory_ + *now;
    const ItemMark mark = request_.items[i].mark;
    int64_t end = found->size;
    // A message joined elsewhere is copied as far as its text goes, without a Ctrl+Z at its end.
    if (DestinationOf(request_.listAction, mark) == ItemDestination::Target) {
      OpenedFile opened = files_.OpenRead(name);
      std::optional<int64_t> text;
      if (opened.error == dos_error::kNone) text = EndBeforeCtrlZ(opened.file, 0, end);
      if (!text) return Unreadable(name);
      // Only the copied range shrinks: for 500 bytes ending in one Ctrl+Z, end becomes 499 while
      // found->size stays 500 for the removal.
      end = *text;
    }
    content.items.push_back(
        {static_cast<int>(i), 0, end, mark, oldRecords_[i].lineA, oldRecords_[i].lineB});
    content.members.push_back(name);
    members_.push_back(*now);
    found_.push_back(std::move(*found));
  }
  return std::nullopt;
}

// Call it once per item, as each call adds an entry. Joined items land among the removals too, but
// false lets the caller still plan their copy.
bool MaildirRewrite::Stays(const SourceItem& item, ItemDestination destination) {
  const auto i = static_cast<size_t>(item.file);
  if (destination == ItemDestination::NewMailfile) {
    kept_.push_back({item.lineA, item.lineB, item.mark, oldRecords_[i].uniqueName});
    return true;
  }
  removals_.push_back(found_[i]);
  return false;
}

IndexToWrite MaildirRewrite::IndexOf(MaildirIndex index) const {
  return MaildirIndexToWrite(indexName_, directory_, index);
}

bool MaildirRewrite::WriteIntent(const std::optional<JoinRecord>& join) {
  // Every joined item is also a removal, so without removals there is no join to record.
  MaildirIndex intent{kept_, removals_, removals_.empty() ? std::nullopt : join};
  if (!WriteIndexFile(files_, IndexOf(std::move(intent)))) return false;
  intentWritten_ = true;
  return true;
}

bool MaildirRewrite::PutBack() {
  if (!intentWritten_) return true;
  // A failed write keeps the flag set, so a further call tries again; after a success it does
  // nothing.
  intentWritten_ = !WriteIndexFile(files_, oldIndex_);
  return !intentWritten_;
}

// Failures reach the caller only as notices. Files counted as kept drop off the list; with three
// records and one file left, the index is written with those three and that one removal.
void MaildirRewrite::Finish(std::vector<std::string>& notices) {
  const RemovalOutcome outcome = RemoveMaildirMessages(files_, directory_, removals_);
  if (outcome.kept > 0)
    notices.push_back(std::to_string(outcome.kept) +
                      " message file(s) kept: changed since they were read");
  if (!outcome.left.empty())
    notices.push_back(std::to_string(outcome.left.size()) +
                      " message file(s) not removed yet: the next opening removes them");
  // Nothing left to keep or to remove: the Maildir's index goes.
  if (kept_.empty() && outcome.left.empty()) {
    // A failed removal is still good enough when the index no longer exists; otherwise the last
    // notice is given.
    if (files_.Remove(indexName_) == dos_error::kNone || !files_.FileExists(indexName_)) return;
  } else if (WriteIndexFile(files_, IndexOf({kept_, outcome.left, std::nullopt}))) {
    return;
  }
  notices.push_back("The index still lists the files removed: the next opening finishes it");
}

}  // namespace tolvar
