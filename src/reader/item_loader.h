// Loading the current item for the viewer: its lines read from the source, form feeds
// removed, the replacement list applied, cut or re-flowed to DisplayWidth, and the header
// summary built; an item too large for the memory budget is shown line by line from the
// file instead (long mode).
#pragma once

#include <functional>

#include "mailfile/item_source.h"
#include "program/program.h"

namespace tolvar {

enum class LoadResult {
  Loaded,
  // Not even long mode fits: the item is empty; the viewer tells so, writes the marks and
  // goes back to the main loop.
  OutOfMemory,
};

// Told when the item turns out to have more lines than the table of display lines holds, so
// that it is read again in long mode: ExitRequest is 0 then, and the reading follows.
using LongFileNotice = std::function<void()>;

// Loads item CurrentItem (ItemOffset, SourceFile, or the series member) into ItemText when
// its display lines fit the budget, else its line positions into LineOffset (long mode);
// sets ItemLines, LongItem and, through the header summary, ShownLines, SummaryLines and the
// Hdr fields. Text sources get ShownLines = ItemLines. ItemText and LineOffset are 1-based;
// the table of the other mode holds only entry 0, so lines are best read through ItemLine
// (mailfile/item_lines.h). A budget that holds too few display lines (or, for a whole file,
// not the file) gives long mode without a notice. A file that cannot be read shows one empty
// line. Shows nothing itself: the caller tells what `longFile` and the result say.
// While JumpMode is ListDue the viewer shows the item list instead and does not call this.
LoadResult LoadItem(Program& program, const LongFileNotice& longFile = {});
// Where the loaded item lies: a series member or a text source whole (SourceFile), any other
// item from its ItemOffset to the next item's (the last one to the end of the file).
ItemPlace LoadedItemPlace(const State& s);

}  // namespace tolvar
