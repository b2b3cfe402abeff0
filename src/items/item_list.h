// The item list: the table of contents of the current Mailfile, one row per item made of
// its index record. The user pages, opens an item by the highlight or by its number, sets
// and clears item marks, writes them with the mark lists, and starts a rewrite or a join
// after a one-key confirmation.
#pragma once

#include "program/program.h"

namespace tolvar {

// Opens on CurrentItem, highlighted on the first row. On return CurrentItem is the item to
// show next (unchanged after ESC); after a rewrite the state holds the names it left; the
// colours are the normal ones. Returns what the rewrite leaves the viewer to do (Unchanged
// when none was made). Ctrl+Backspace ends the program once the marks are written.
AfterRewrite ShowItemList(Program& program);

}  // namespace tolvar
