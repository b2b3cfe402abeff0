// The rewrite the item list confirmed, run on the program state: the marks are written
// first, the request is made of the item tables, and what the rewrite leaves named is
// taken over.
#pragma once

#include "program/program.h"
#include "rewrite/rewrite.h"

namespace tolvar {

// The rewrite `action`, with OutputFile the join target for JoinAndLeave and
// ExtractKeptAndReload.
// Done: SourceFile, IndexFile and FileSpec as the rewrite left them, the item
// tables cleared, a series joined into one Mailfile read as News/Mail from now on, and the
// path splitter's fields describing the old Mailfile's name again. Refused or Failed:
// nothing changed, and the list goes on as it was. An index
// that another program changed since it was loaded is read anew first (ReadSourceAnew): the
// rewrite is refused then, to be confirmed again on the items as they are now (SourceFile
// empty when the source is gone). The message is the caller's to show.
RewriteResult RewriteFromList(Program& program, ListAction action);

}  // namespace tolvar
