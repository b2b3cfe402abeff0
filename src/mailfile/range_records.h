// Index records for the items in a byte range of a file, found by the splitting pass as an
// index update finds them: for the mail that arrived after a Mailfile was indexed, for the
// mail a join target held before it got an index, and for the members of a file series.
#pragma once

#include <cstdint>
#include <string>

#include "mailfile/item_splitter.h"
#include "platform/file.h"
#include "state/state.h"

namespace tolvar {

struct RangeRecords {
  std::string records;  // whole record lines, CR LF included
  int count = 0;        // records made
  int64_t lines = 0;    // lines read
  bool cut = false;     // items after `lastItem` were not recorded
  bool tooFar = false;  // an item starts beyond the index's 8-digit position field
};

// Splits the lines of bytes [start, end) of `file` as `type` (no separator is looked for),
// numbering the items from `firstItem` and recording each `shift` bytes from where it lies
// in the file. A series member is one item. None when the file cannot be read.
std::optional<RangeRecords> SplitRange(File& file, int64_t start, int64_t end, SplitType type,
                                       int firstItem, int64_t shift, int lastItem = kMaxItems);

}  // namespace tolvar
