// The Maildir side of a rewrite. Its items are its message files, each whole; the items
// that stay keep their files, and only the files of the items it drops (or joins into
// another Mailfile) are removed, in this order: the Maildir's new index is written first
// (the items that stay, renumbered, their marks kept), naming the files still to be removed
// and the join begun; the join is done; then the files go, each found by its unique name
// and only while it is the file that was read; the folders are synced; and the index is
// written once more without the list. A stop at any point leaves the list for the next
// opening to finish, so a dropped message never comes back and a kept one is never removed.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "maildir/maildir_index.h"
#include "platform/dos_files.h"
#include "rewrite/rewrite.h"
#include "rewrite/rewrite_source.h"
#include "rewrite/rewrite_text.h"

namespace tolvar {

class MaildirRewrite {
 public:
  MaildirRewrite(const DosFiles& files, const RewriteRequest& request);

  // The items of the list into `content` (members by their full names); refused when the
  // index cannot be read, does not match the list, or holds a rewrite not finished yet, or
  // a message is gone since it was read.
  std::optional<std::string> Load(SourceContent& content);
  // Takes note of where an item goes: true when it stays in the Maildir, where nothing is
  // written for it; the file of an item dropped or joined elsewhere is to be removed.
  bool Stays(const SourceItem& item, ItemDestination destination);

  // Before anything else is written: the new index with the list of the files to remove
  // and the join (when the rewrite joins into a target).
  bool WriteIntent(const std::optional<JoinRecord>& join);
  // The index as it was, when what followed the intent failed; false when it could not be
  // written back (the next opening then finds the list and the join undone).
  bool PutBack();
  // Once the join (if any) is complete: the files removed, the folders synced, the index
  // written without the list. What could not be done is told in `notices` and left in the
  // index for the next opening.
  void Finish(std::vector<std::string>& notices);

  bool KeepsNothing() const { return kept_.empty(); }

 private:
  IndexToWrite IndexOf(MaildirIndex index) const;

  const DosFiles& files_;
  const RewriteRequest& request_;
  std::string directory_;  // the Maildir's, with its trailing backslash
  std::string indexName_;
  IndexToWrite oldIndex_;              // as it was read, to be put back
  std::vector<std::string> members_;   // the list's members, as found now
  std::vector<MaildirRemoval> found_;  // what each member's file was when read
  std::vector<MaildirRecord> oldRecords_;
  std::vector<MaildirRecord> kept_;
  std::vector<MaildirRemoval> removals_;
  bool intentWritten_ = false;
};

}  // namespace tolvar
