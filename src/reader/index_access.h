// The index file of a Mailfile: its name, whether it still belongs to the Mailfile, loading
// the item table from it, writing the marks back, and writing a new one during a pass.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/file.h"
#include "start/program.h"

namespace tolvar {

// With FileSpec = a Mailfile name: FileSpec becomes its full name and IndexFile the index
// name, both upper case (INBOX.TXT -> INBOX.T_X; no extension or "DLU" -> IDX). IndexState 1
// when the index file exists and its first line can be read, else 0; a Mailfile named like
// its own index has none (both names empty). Leaves the path splitter's results.
void DeriveIndexName(Program& program);
// With IndexFile and SourceSize: IndexState 2 (not an index), 6 (the Mailfile changed, or
// the file's length is not 82 + 164 x n) or 1 (valid); IndexedSize is the recorded size.
void CheckIndex(Program& program);
// Reads ItemCount, ItemOffset and ItemMark from IndexFile: IndexLoaded 1 and IndexState 0 on
// success, IndexState 2 on failure. With IndexState 9 the tables keep their size and only
// items 1..n are overwritten. Records beyond MaxItems, and positions that are not numbers,
// fail the load rather than being read past the tables.
void LoadIndex(Program& program);
// Writes every item's mark code into IndexFile, and with WriteMarkLists the lists
// "Flushit.tol" (deleted items) and "Gettit.tol" (unmarked items) in the current directory.
// Without a loaded index: the error beep and nothing written.
void FlushMarks(Program& program);

// Writes an index while a pass runs: records are appended as items are found, and the
// header is written over the placeholder at the end.
class IndexWriter {
 public:
  // A new index with a placeholder header of 80 blanks; false when it cannot be created.
  bool Create(const DosFiles& files, const std::string& indexFile);
  // An existing index whose records are kept and extended.
  bool Append(const DosFiles& files, const std::string& indexFile);
  bool IsOpen() const { return file_.IsOpen(); }
  // false once a write failed; later calls then do nothing.
  bool Add(const std::string& line1, const std::string& line2);
  // Writes the header over the first 80 bytes and closes; false on any failure.
  bool Finish(const std::string& header);
  // Closes and deletes the file (an index of fewer than 2 items, or a failed pass).
  void Discard();

 private:
  const DosFiles* files_ = nullptr;
  std::string name_;
  File file_;
  bool failed_ = false;
};

}  // namespace tolvar
