// The one pass over a source that finds its items, fills the item tables and writes the
// records of its index.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "mailfile/index_access.h"
#include "platform/file.h"
#include "program/program.h"

namespace tolvar {

// What the user is told of a Mailfile with more items than the tables hold.
inline constexpr const char* kItemsLeftOut =
    "More than 9999 items: the items after 9999 are not listed";

struct PassOutcome {
  bool tooManyItems = false;      // the items beyond MaxItems were not recorded
  bool positionTooLarge = false;  // an item starts beyond the index's 8-digit field
  // How far the Mailfile was read: mail delivered while the pass ran is read as far as it came.
  int64_t readTo = 0;
};

// Splits `source` (SourceFile, open) as MailfileSplit (or, for a series, every member, each
// opened by its name) from the 0-based byte `start` on, numbering items from CurrentItem, whose
// first line is at ItemOffset(CurrentItem). Items beyond MaxItems are not recorded. Records go to
// `writer` when it is open. Afterwards ItemCount is the number of items (at least 1) and
// CurrentItem 1.
PassOutcome RunIndexingPass(Program& program, IndexWriter& writer, File& source, int64_t start);

// The 0-based start of the item after item `item`, which begins at the 0-based byte
// `start` of `file`, as the pass splits the file; none when no item follows it (a series
// member is one item). Reads as far as the next item's start.
std::optional<int64_t> ItemAfter(File& file, SplitType type, const std::string& separator, int item,
                                 int64_t start);
// Where the items end when the Mailfile holds more than the tables: the 1-based position of
// the item after the last one (ItemCount), which then stops before it; 0 when none follows.
// `source` is SourceFile, open.
int64_t FirstItemLeftOut(const Program& program, File& source);

}  // namespace tolvar
