// Copy, append and print: the marked text, or the whole item when nothing is marked, goes
// to the end of a file or to the printer.
#pragma once

#include "program/program.h"

namespace tolvar {

// CopyMode Print prints to PrinterPort without a prompt; any other CopyMode lets the copy
// prompt choose OutputFile and appends to it. CopyMode is None on return when the text went
// out (the marks cleared when they were the text), and unchanged, the marks kept, when it
// failed or was cancelled.
void AppendOrPrint(Program& program);

}  // namespace tolvar
