// The index of a Maildir, which lies in the Maildir's own directory. It keeps the layout of
// a Mailfile's index, so that the item list's rows and the marks are read and written there
// alike: an 80-character header line (which says how many records follow), then two record
// lines per message (its position always "00000001", as a file series' records have it).
// After the records come the messages' unique names, one a line in record order, so that a
// record follows its message when another program renames it for its flags; and, while a
// rewrite is under way, the message files it is to remove, and the join it began. Each line
// ends with CR LF. Pure text rules; no file access here.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "mailfile/join_record.h"
#include "state/state.h"

namespace tolvar {

// One message's record.
struct MaildirRecord {
  std::string lineA, lineB;        // its record lines, 80 characters each, as read or made
  ItemMark mark = ItemMark::None;  // its mark, which goes into line A's code
  std::string uniqueName;          // of its file (UniqueName)
};

// A message file a rewrite drops, as the rewrite found it: a file removed later must still
// be that file, whatever another program renamed it to for its flags.
struct MaildirRemoval {
  std::string member;  // "cur\NAME" or "new\NAME" below the Maildir
  uint64_t inode = 0;
  int64_t size = 0;
  int64_t modifiedNanoseconds = 0;
  friend bool operator==(const MaildirRemoval&, const MaildirRemoval&) = default;
};

struct MaildirIndex {
  std::vector<MaildirRecord> records;    // items 1..n in order
  std::vector<MaildirRemoval> removals;  // empty unless a rewrite is under way
  std::optional<JoinRecord> join;        // only with removals
};

// The index to write for the Maildir `directory` (with its trailing backslash) under `name`:
// each record renumbered in its place, with its mark.
IndexToWrite MaildirIndexToWrite(const std::string& name, std::string_view directory,
                                 const MaildirIndex& index);

// The index these bytes hold; none unless they are exactly what MaildirIndexToWrite makes of
// it (a header for another number of records, a record out of its place or with an unknown
// mark, a name that is not escaped as written, a line cut short or anything after the end):
// a damaged index is never trusted in part.
std::optional<MaildirIndex> ReadMaildirIndex(std::string_view bytes);

}  // namespace tolvar
