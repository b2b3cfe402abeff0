// The item marks written back where the user asks for it, before a Mailfile is left and
// before the program ends, following an index that another program changed meanwhile; and the
// question when they cannot be written.
#pragma once

#include "mailfile/index_access.h"
#include "program/program.h"

namespace tolvar {

// FlushMarks; when the index is no longer the one loaded, the source is read anew
// (ReadSourceAnew, which tells the user) and the marks set here are written into the new
// index. Its marks IndexChanged only when the source could not be read anew: it is left then.
FlushedMarks FlushMarksFollowingIndex(Program& program);

// Writes the marks into the index as FlushMarksFollowingIndex does (nothing to do when no
// index was loaded or made, nor when the index changed and no mark was set here). When they
// cannot be written and some would be lost, asks on the bottom row whether to go on without
// them: true to go on, false to stay with the marks kept for the next flush.
bool FlushMarksBeforeLeaving(Program& program);

}  // namespace tolvar
