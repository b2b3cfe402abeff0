// The reader: the source the main loop prepared is indexed (or its index loaded) and shown
// in the viewer until the user leaves it.
#pragma once

#include "program/program.h"
#include "reader/viewer_tool_entries.h"

namespace tolvar {

// Returns with SourceFile empty and FileSpec the source's directory + "*.*"; or, when the
// item list rewrote the Mailfile to be read again, with SourceFile and IndexFile naming it
// and IndexState 1. The index handling and the viewer only say that the source is left; the
// leaving is done here.
// `tools` are the viewer's tools built above the reader.
void ReadSource(Program& program, const ViewerToolEntries& tools = {});

}  // namespace tolvar
