// The viewer's tools of the folders above the reader, gathered for the source loop to hand
// to the reader.
#pragma once

#include "reader/viewer_tool_entries.h"

namespace tolvar {

ViewerToolEntries BuiltViewerTools();

}  // namespace tolvar
