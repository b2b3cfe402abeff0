// Reading a directory into the listing, the silent series listing, and turning one file name
// into a file series. Nothing is shown here: a directory that cannot be read is the caller's
// to report.
#pragma once

#include "program/program.h"

namespace tolvar {

// Lists the directory of FileSpec into DirEntries (sorted), sets CurrentDir, FileSpec (the
// directory + "*.*"), DirCount, DirUsedBytes and DirFreeBytes. Every entry is listed that
// the memory budget holds; DirListingCut tells that the directory had more. Long names that
// shorten alike get name fields of their own (DistinctNameFields). A directory
// that cannot be read lists as one blank entry, and its DOS error is returned; 0 otherwise
// (an empty directory included).
int ListDirectory(Program& program);
// The same, and what went wrong is told on the bottom row, waiting for a key: a directory
// that cannot be read, or one with more entries than the listing holds.
void ListDirectoryTelling(Program& program);
// Fills SeriesFiles and SeriesCount with the members of the series (SeriesDir, SeriesMode,
// SeriesRoot, SeriesExt), in directory order, as many as the memory budget holds; each
// member's field is the one the directory's listing shows for it.
void ListSeries(Program& program);

// With FileSpec naming a file of the series and a SeriesMode other than None: collects the
// members and leaves FileSpec naming the first, or CurrentDir + "*.*" with SeriesActive 0
// when none.
void StartFileSeries(Program& program);

}  // namespace tolvar
