// The append prompt on the bottom row, the one chooser of the file that text or items are
// appended to: OutputFile as kept from the last time, the keep list's first target, a name
// typed anew or edited in place, one taken from the keep list by Tab or picked in the pick
// window by F4. ENTER accepts a target only once a test open for appending succeeded.
#pragma once

#include "program/program.h"

namespace tolvar {

enum class TargetChoice {
  Chosen,     // OutputFile names the target, which opened for appending (created if missing)
  Cancelled,  // ESC
  Reply,      // Ctrl+F4: ReplyOpen is 1, the formatted reply append is wanted
};

// What the target is chosen for.
enum class TargetPurpose {
  Append,  // the viewer's append, which the caller then writes
  Join,    // the join target of the item list
};

// Shows "Append to: " and OutputFile and runs its keys. For the viewer's append ESC draws
// the status line again. For a join ESC sets ExitRequest, and Ctrl+F4 is no key here. Nothing is
// written to the target; the keep list KEEPLIST.TOL (KeepListName in CurrentDir) is only appended
// to, never through a symbolic link. The pick window may cover rows above the bottom row: the
// caller redraws them.
TargetChoice ChooseAppendTarget(Program& program, TargetPurpose purpose);

}  // namespace tolvar
