// Reading a directory into the listing, the silent series listing, and turning one file name
// into a file series. Nothing is shown here: a directory that cannot be read is the caller's
// to report.
#pragma once

#include "program/program.h"

namespace tolvar {

// Lists the directory of FileSpec into DirEntries (at most 512, sorted), sets CurrentDir,
// FileSpec (the directory + "*.*"), DirCount, DirUsedBytes and DirFreeBytes. A directory
// that cannot be read lists as one blank entry, and its DOS error is returned; 0 otherwise
// (an empty directory included).
int ListDirectory(Program& program);
// Fills SeriesFiles and SeriesCount with the members of the series (SeriesDir, SeriesMode,
// SeriesRoot, SeriesExt), in directory order.
void ListSeries(Program& program);

// With FileSpec naming a file of the series and SeriesMode 1..3: collects the members and
// leaves FileSpec naming the first, or CurrentDir + "*.*" with SeriesActive 0 when none.
void StartFileSeries(Program& program);

}  // namespace tolvar
