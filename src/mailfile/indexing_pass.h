// The one pass over a source that finds its items, fills the item tables and writes the
// records of its index.
#pragma once

#include <cstdint>

#include "mailfile/index_access.h"
#include "program/program.h"

namespace tolvar {

struct PassOutcome {
  bool tooManyItems = false;      // the items beyond MaxItems were not recorded
  bool positionTooLarge = false;  // an item starts beyond the index's 8-digit field
};

// Splits SourceFile (or, for a series, every member) from the 0-based byte `start` on,
// numbering items from CurrentItem, whose first line is at ItemOffset(CurrentItem).
// Records go to `writer` when it is open. Afterwards ItemCount is the number of items (at
// least 1) and CurrentItem 1.
PassOutcome RunIndexingPass(Program& program, IndexWriter& writer, int64_t start);

// Whether another item begins after the start of the item ItemCount, as the pass would find
// it: the Mailfile holds more items than the tables, and its last one shows the rest of the
// file. Reads from that item on, as far as the next item's start.
bool ItemFollowsLastItem(const Program& program);

}  // namespace tolvar
