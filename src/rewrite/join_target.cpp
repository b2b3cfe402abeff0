#include "rewrite/join_target.h"

#include <algorithm>

#include "maildir/maildir_members.h"
#include "mailfile/index_access.h"
#include "mailfile/index_file_io.h"
#include "mailfile/index_format.h"
#include "mailfile/mailfile_form.h"
#include "mailfile/range_records.h"
#include "platform/safe_writing.h"
#include "program/path_splitter.h"
#include "rewrite/rewrite_text.h"

namespace tolvar {
namespace {

constexpr const char* kCollision =
    "NAME collision: NON-index file with target's INDEX filname: rename that one !";

// What goes after the file's last line before more is appended: the line end that line lacks
// (the kind the file's other lines end with, as far as a look at its end finds one, else
// CR LF), and for an mbox one empty line after it, which a postmark must follow.
std::string LeadBeforeAppending(File& file, int64_t size, bool mbox) {
  constexpr int64_t kLook = 4096;
  const int64_t from = std::max<int64_t>(0, size - kLook);
  const std::optional<std::string> bytes = ReadBytes(file, from, static_cast<size_t>(size - from));
  if (!bytes || bytes->empty()) return {};
  const ItemEnd end = ReadItemEnd(*bytes, from == 0);
  std::string newline = !end.lastEnding.empty()      ? end.lastEnding
                        : !end.earlierEnding.empty() ? end.earlierEnding
                                                     : std::string("\r\n");
  std::string lead = end.lastEnding.empty() ? newline : std::string();
  if (mbox && !(end.lastEmpty && !end.lastEnding.empty())) lead += newline;
  return lead;
}

// A target made by the join is an mbox when the items are messages of an mbox or a Maildir.
bool NewTargetIsMbox(const RewriteRequest& request, SplitType type) {
  return type == SplitType::Mbox || request.maildir;
}

// What the target holds is split as what it is: an mbox as one, else as the items' type is
// (a series or a Maildir as News/Mail, an mbox's items in a poor-format file as Mail/fuzzy).
SplitType TargetSplit(SplitType itemsType, bool mbox) {
  if (mbox) return SplitType::Mbox;
  if (itemsType == SplitType::Mbox) return SplitType::Fuzzy;
  if (itemsType == SplitType::Series) return SplitType::NewsMail;
  return itemsType;
}

}  // namespace

std::optional<std::string> JoinTarget::Prepare(const RewriteRequest& request, SplitType type,
                                               const std::vector<std::string>& ownFiles,
                                               const std::string& sourceIndex) {
  name_ = request.joinTarget;
  if (name_.empty()) return std::string("No target file named: nothing joined");
  const std::string directory = DirectoryOf(name_);
  if (IndexNameFor(directory, std::string_view(name_).substr(directory.size())).empty())
    return LeafMessage("{} is named like an index file: choose another target", name_);
  if (IsMaildirFolder(files_, directory))
    return std::string("No join into a Maildir's folder: choose another target");
  indexName_ = IndexNameOf(files_, name_);
  if (indexName_.empty()) return std::string(kCollision);

  existed_ = NameExists(files_, name_);
  std::optional<std::string> real = existed_ ? ResolvedDosName(files_, name_) : name_;
  if (!real) return LeafMessage("{} cannot be written: nothing joined", name_);
  real_ = *real;
  const std::string host = HostPathOf(files_, real_);
  if (host.empty() || std::find(ownFiles.begin(), ownFiles.end(), host) != ownFiles.end())
    return LeafMessage("{} cannot be joined to itself: choose another target", name_);
  const std::string indexHost = HostPathOf(files_, indexName_);
  if (indexHost.empty() || indexHost == HostPathOf(files_, sourceIndex) ||
      std::find(ownFiles.begin(), ownFiles.end(), indexHost) != ownFiles.end())
    return std::string(kCollision);

  if (LockStatus status = lock_.Take(files_, real_); status != LockStatus::Taken)
    return LockRefusal(status, name_, "nothing joined");
  if (existed_) {
    OpenedFile opened = files_.OpenAppend(real_);
    if (opened.error != dos_error::kNone)
      return LeafMessage("{} cannot be written: nothing joined", name_);
    data_ = std::move(opened.file);
    if (LockStatus status = LockForWriting(data_); status != LockStatus::Taken)
      return LockRefusal(status, name_, "nothing joined");
    size_ = data_.Size();
    OpenedFile reading = files_.OpenRead(real_);
    if (size_ < 0 || reading.error != dos_error::kNone)
      return LeafMessage("{} cannot be read: nothing joined", name_);
    mbox_ = size_ > 0 ? BeginsWithPostmark(files_, real_) : NewTargetIsMbox(request, type);
    lead_ = LeadBeforeAppending(reading.file, size_, mbox_);
  } else {
    mbox_ = NewTargetIsMbox(request, type);
  }
  return PrepareIndex(TargetSplit(type, mbox_));
}

// A valid index is extended. Without one, the index is made here, with records for what the
// target already holds (as an opening would index it), so that none of it hides before the
// items appended.
std::optional<std::string> JoinTarget::PrepareIndex(SplitType type) {
  indexExisted_ = NameExists(files_, indexName_);
  if (indexExisted_) {
    OpenedFile opened = files_.OpenUpdate(indexName_);
    if (opened.error != dos_error::kNone) return std::string(kCollision);
    index_ = std::move(opened.file);
    indexLength_ = index_.Size();
    if (indexLength_ > 0) {
      const IndexCheck check = CheckIndexFile(files_, indexName_, name_, size_);
      const std::optional<int64_t> count = IndexRecordCount(indexLength_);
      std::optional<std::string> header = ReadBytes(index_, 0, kIndexLineWidth);
      if (check.state != IndexState::ToLoad || !count || !header) return std::string(kCollision);
      // More than the item tables hold is refused with the items to append.
      records_ = static_cast<int>(std::min<int64_t>(*count, kMaxItems + 1));
      oldHeader_ = std::move(*header);
      return std::nullopt;
    }
  }
  if (size_ == 0) return std::nullopt;
  OpenedFile reading = files_.OpenRead(real_);
  std::optional<RangeRecords> split;
  if (reading.error == dos_error::kNone) split = SplitRange(reading.file, 0, size_, type, 1, 0);
  if (!split) return LeafMessage("{} cannot be read: nothing joined", name_);
  if (split->tooFar || split->cut)
    return LeafMessage("{} is too large for an index: nothing joined", name_);
  existingRecords_ = std::move(split->records);
  records_ = split->count;
  if (records_ == 0) {
    // No item found: the whole of it is one, as the reader takes such a file.
    existingRecords_ =
        RecordLine1(1, ItemMark::None, {}) + "\r\n" + RecordLine2(1, split->lines, {}) + "\r\n";
    records_ = 1;
  }
  return std::nullopt;
}

bool JoinTarget::Append(const Destination& out, SourceFiles& sources, RangeCopier& copier) {
  touched_ = true;
  if (!existed_) {
    OpenedFile created = files_.CreateNew(real_);
    if (created.error != dos_error::kNone) return false;
    data_ = std::move(created.file);
    if (LockForWriting(data_) != LockStatus::Taken) return false;
  }
  if (!out.Write(data_, sources, copier) || !data_.Sync()) return false;
  if (!indexExisted_) {
    OpenedFile created = files_.CreateNew(indexName_);
    if (created.error != dos_error::kNone) return false;
    index_ = std::move(created.file);
  }
  std::string records = out.NewRecords();
  if (indexLength_ == 0)
    records = std::string(kIndexLineWidth, ' ') + "\r\n" + existingRecords_ + records;
  if (!index_.Seek(indexLength_) || !index_.WriteAll(records) || !index_.Sync()) return false;
  // A target or an index made here must be on the disk by its name before the source goes.
  return SyncDirectory(files_, DirectoryOf(real_)) &&
         SyncDirectory(files_, DirectoryOf(indexName_));
}

bool JoinTarget::Commit(const Destination& out, const RewriteRequest& request) {
  const std::string pattern =
      SeriesPattern(request.series.mode, request.series.root, request.series.extension);
  // An mbox is indexed as Mail/fuzzy, which reads it as an mbox.
  const SourceType type = mbox_ ? SourceType::Fuzzy : request.type;
  const std::string header = RewrittenHeader(
      oldHeader_, out.Size() + 1, BuiltDescription(type, name_, DirectoryOf(name_), pattern));
  headerWritten_ = true;
  return index_.Seek(0) && index_.WriteAll(header) && index_.Sync();
}

JoinRecord JoinTarget::Pending(const Destination& out) const {
  return {real_,      indexName_, existed_ ? size_ : -1, indexExisted_ ? indexLength_ : -1,
          oldHeader_, out.Size()};
}

void JoinTarget::Rollback() {
  if (!touched_) return;
  if (existed_) {
    data_.Truncate(size_);
    data_.Sync();
  } else if (data_.IsOpen()) {
    data_.Close();
    files_.Remove(real_);
  }
  if (indexExisted_) {
    index_.Truncate(indexLength_);
    if (headerWritten_ && indexLength_ > 0 && index_.Seek(0)) index_.WriteAll(oldHeader_);
    index_.Sync();
  } else if (index_.IsOpen()) {
    index_.Close();
    files_.Remove(indexName_);
  }
  SyncDirectory(files_, DirectoryOf(real_));
  touched_ = false;
}

}  // namespace tolvar
