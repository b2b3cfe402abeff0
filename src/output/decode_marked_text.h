// Decoding marked text: the decoder menu, the output name, and the marked region handed to
// the outside decoder in CurrentDir.
#pragma once

#include <string>

#include "program/program.h"

namespace tolvar {

// The region runs from MarkTop to MarkEnd, or to the item's last line when no end lies
// below the start (MarkEnd then keeps that line). CopyMode DecodingCancelled on return when
// nothing was run (cancelled, or the work file could not be written), else None; a named
// output becomes OutputFile. Gives the last line the decoder wrote to its standard output
// ("wrote NAME (N bytes)"), control characters as blanks; empty when none.
std::string DecodeMarkedText(Program& program);

}  // namespace tolvar
