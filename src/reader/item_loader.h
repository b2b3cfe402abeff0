// Loading the current item for the viewer: its lines read from the source, form feeds
// removed, the replacement list applied, cut or re-flowed to DisplayWidth, and the header
// summary built; an item too large for the memory budget is shown line by line from the
// file instead (long mode).
#pragma once

#include <string>

#include "program/program.h"

namespace tolvar {

enum class LoadResult {
  Loaded,
  // Not even long mode fits: the message was shown and a key read, a small index deleted,
  // IndexState, IndexLoaded and ListAction cleared; the viewer goes back to the main loop.
  OutOfMemory,
};

// Loads item CurrentItem (ItemOffset, SourceFile, or the series member) into ItemText, or
// LineOffset in long mode, sets ItemLines, LongItem, and through the header summary
// ShownLines, SummaryLines and the Hdr fields. Text sources get ShownLines = ItemLines.
// ItemText and LineOffset are 1-based; the table of the other mode holds only entry 0, so
// lines are best read through ItemLine. A file that cannot be read shows one empty line.
// While JumpMode is 2 the viewer shows the item list instead and does not call this.
LoadResult LoadItem(Program& program);

// Display line n (1-based) of the loaded item as the viewer shows it: cut to DisplayWidth
// and trimmed on the right; in long mode read again from the source at LineOffset(n), form
// feeds removed. Empty beyond ShownLines.
std::string ItemLine(Program& program, int n);

}  // namespace tolvar
