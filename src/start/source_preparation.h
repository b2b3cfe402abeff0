// Preparing a source between the format menu and the reader.
#pragma once

#include "program/program.h"

namespace tolvar {

// In this order: a text source that is an HTML page may be converted (SourceFile is then
// the converted text); a file series gets its members listed and SourceFile becomes the
// first of them, or, without members, series mode ends and SourceFile is left empty; the
// reading message; and, once per run when PurgeCtrlZ is set and the user confirms, the
// stray Ctrl+Z characters of the source become blanks on disk.
void PrepareSource(Program& program);
// A Maildir (SourceFile names it) is read as one source, without the format menu, the
// conversion or the purge, which would write into its folders: the reading message only.
void PrepareMaildir(Program& program);

}  // namespace tolvar
