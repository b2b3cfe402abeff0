// The grabbed address: edited on the bottom row into URL-NAME.TOL, and handed from there to
// the address command GetHook2.
#pragma once

#include "program/program.h"

namespace tolvar {

// Edits UrlLine (the text of line MarkTop; Ins may join the line after it) on the bottom
// row. ENTER writes what is left as the one line of URL-NAME.TOL; ESC, or deleting every
// character, leaves UrlLine empty and writes nothing. A line of blanks is not edited.
void GrabAddress(Program& program);

// Runs GetHook2 with the address in URL-NAME.TOL; the error beep when there is none.
void RunAddressCommand(Program& program);

}  // namespace tolvar
