// Loading the current item for the viewer: its lines read from the source, form feeds
// removed, the replacement list applied, cut or re-flowed to DisplayWidth, and the header
// summary built; an item too large for the memory budget is shown line by line from the
// file instead (long mode).
#pragma once

#include "mailfile/item_source.h"
#include "program/program.h"

namespace tolvar {

enum class LoadResult {
  Loaded,
  // The item has more display lines than the memory budget holds: the viewer tells so with
  // the long-file message and loads it again in long mode (LoadLongItem).
  TooManyLines,
  // The budget holds too few display lines (or, for a whole file, not the file): the item is
  // loaded in long mode (LoadLongItem) without a message.
  NeedsLongMode,
  // Not even long mode fits: the item is empty; the viewer tells so, writes the marks and
  // goes back to the main loop.
  OutOfMemory,
};

// Loads item CurrentItem (ItemOffset, SourceFile, or the series member) into ItemText when
// its display lines fit the budget, sets ItemLines, LongItem and, through the header
// summary, ShownLines, SummaryLines and the Hdr fields. Text sources get ShownLines =
// ItemLines. ItemText and LineOffset are 1-based; the table of the other mode holds only
// entry 0, so lines are best read through ItemLine (mailfile/item_lines.h). A file that
// cannot be read shows one empty line. Shows nothing: the caller tells what is returned.
// While JumpMode is 2 the viewer shows the item list instead and does not call this.
LoadResult LoadItem(Program& program);
// Where the loaded item lies: a series member or a text source whole (SourceFile), any other
// item from its ItemOffset to the next item's (the last one to the end of the file).
ItemPlace LoadedItemPlace(const State& s);
// The same in long mode: the positions of the item's lines go into LineOffset. Loaded or
// OutOfMemory.
LoadResult LoadLongItem(Program& program);

}  // namespace tolvar
