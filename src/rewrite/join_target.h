// The join target: another Mailfile that items are appended to, with its index extended (or
// made, indexing what the target held before). It is appended to in place and, should the
// rewrite fail, cut back to its old length with its old index header.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "maildir/maildir_index.h"
#include "mailfile/item_splitter.h"
#include "platform/dos_files.h"
#include "platform/mailbox_lock.h"
#include "rewrite/destination.h"
#include "rewrite/rewrite.h"

namespace tolvar {

class JoinTarget {
 public:
  explicit JoinTarget(const DosFiles& files) : files_(files) {}
  ~JoinTarget() = default;
  JoinTarget(const JoinTarget&) = delete;
  JoinTarget& operator=(const JoinTarget&) = delete;

  // Checks the target the request names and locks it; the message when it is refused.
  // `ownFiles` are the host paths of the files the rewrite reads or writes itself, which
  // the target must not be; `sourceIndex` is the Mailfile's index name.
  std::optional<std::string> Prepare(const RewriteRequest& request, SplitType type,
                                     const std::vector<std::string>& ownFiles,
                                     const std::string& sourceIndex);

  const std::string& Name() const { return name_; }
  // The file the name leads to, which is appended to.
  const std::string& Real() const { return real_; }
  int64_t Size() const { return size_; }
  int Records() const { return records_; }
  // What goes before the first item appended: the line end its last line lacks, and in an
  // mbox the empty line that parts its last message from the next.
  const std::string& Lead() const { return lead_; }
  // The target is an mbox (it begins with a postmark line, or it is new or empty and the
  // items come from an mbox): what is appended becomes mbox messages.
  bool IsMbox() const { return mbox_; }

  // Appends the items' bytes and then their records, each synced to the disk. The old
  // header stays until Commit, so that an index check still sees the target as it was.
  bool Append(const Destination& out, SourceFiles& sources, RangeCopier& copier);
  // The new header, recording the new size: the target is complete.
  bool Commit(const Destination& out, const RewriteRequest& request);
  // What a Maildir's index records of this join before it is made: what the target and its
  // index are now, and the length `out` gives it.
  JoinRecord Pending(const Destination& out) const;
  // Cuts the target and its index back to what they were (or removes them when this made
  // them). Nothing when nothing was written.
  void Rollback();

 private:
  std::optional<std::string> PrepareIndex(SplitType type);

  const DosFiles& files_;
  std::string name_;  // as the user named it: its index and header go by this name
  std::string real_;  // the file it leads to, which is appended to
  std::string indexName_;
  DotLock lock_;
  File data_;  // open for appending while the target is locked
  File index_;
  bool existed_ = false;
  bool indexExisted_ = false;
  int64_t size_ = 0;
  int64_t indexLength_ = 0;
  int records_ = 0;
  std::string oldHeader_;        // the first 80 bytes of its index
  std::string existingRecords_;  // records of what it held, for an index made here
  std::string lead_;
  bool mbox_ = false;
  bool touched_ = false;
  bool headerWritten_ = false;
};

}  // namespace tolvar
