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
// name, both upper case (INBOX.TXT -> INBOX.T_X; no extension or "DLU" -> IDX, the "DLU"
// in upper case only). IndexState 1 when the index file exists and its first line can be
// read, else 0; a Mailfile named like its own index, or a pattern, has none (both names
// empty). Leaves the path splitter's results. A name without extension keeps no trailing "."
// in FileSpec, so that the host file is found as it is named.
void DeriveIndexName(Program& program);
// With IndexFile and SourceSize: IndexState 2 (not an index: it cannot be read, its first
// line does not begin with "*", or holds no readable size, as a series header does), 6 (the
// recorded size is more than 1 byte away from SourceSize, or the file's length is not
// 82 + 164 x n) or 1 (valid); IndexedSize is the recorded size (0 with state 2). Only the
// header line is read.
void CheckIndex(Program& program);
// Reads ItemCount, ItemOffset and ItemMark from IndexFile: IndexLoaded 1 and IndexState 0 on
// success; ItemCutAtSeparator is 0 for the loaded items and an unknown mark code leaves the
// item's mark as it was. With IndexState below 9 the tables are first cleared to 0..MaxItems;
// with 9 they keep their contents and only items 1..n are overwritten.
// SourceSize must be the Mailfile's size: the load fails (IndexState 2, IndexLoaded 0, the
// tables as the clearing left them) unless the file is 82 + 164 x n bytes with 1 <= n <=
// MaxItems, every line ends with CR LF, the header begins with "*", and every position is
// 8 digits, from 1 to SourceSize and not below the one before.
void LoadIndex(Program& program);
// Writes every item's mark code into IndexFile in place, and with WriteMarkLists the lists
// "Flushit.tol" (deleted items) and "Gettit.tol" (unmarked items), created afresh in the
// current directory; WriteMarkLists is 0 afterwards. Without a loaded index: the error beep
// and nothing written. An index file that no longer holds ItemCount records is left alone.
// false, with the error beep, when anything could not be written.
bool FlushMarks(Program& program);

// Writes an index while a pass runs: records are appended as items are found, and the
// header is written over the placeholder at the end. Records are collected in memory and
// written in large blocks. An index that is not finished is taken back: a new one is
// deleted, an extended one cut back to the records it had (Finish failing, or the writer
// going away unfinished), so a half-written index never stands for a good one.
class IndexWriter {
 public:
  IndexWriter() = default;
  ~IndexWriter();
  IndexWriter(IndexWriter&& other) noexcept = default;
  IndexWriter& operator=(IndexWriter&&) = delete;

  // A new index (any old file of the name replaced) with a placeholder header of 80
  // blanks; false when it cannot be created.
  bool Create(const DosFiles& files, const std::string& indexFile);
  // An existing index whose records are kept and extended; false when it cannot be opened
  // or its length is not that of an index.
  bool Append(const DosFiles& files, const std::string& indexFile);
  bool IsOpen() const { return file_.IsOpen(); }
  // Each line is cut or padded to 80 characters. false once a write failed; later calls
  // then do nothing.
  bool Add(const std::string& line1, const std::string& line2);
  // Writes the outstanding records and the header over the first 80 bytes (cut or padded to
  // 80) and closes; false on any failure, the index then taken back.
  bool Finish(const std::string& header);
  // Closes and deletes the file (an index of fewer than 2 items, or a failed pass); nothing
  // when no index is open.
  void Discard();

 private:
  void Begin(const DosFiles& files, const std::string& indexFile, bool extending);
  bool WriteBuffer();
  void TakeBack();

  const DosFiles* files_ = nullptr;
  std::string name_;
  File file_;
  std::string buffer_;
  int64_t keptLength_ = 0;  // an extended index is cut back to this; 0 for a new one
  bool extending_ = false;
  bool failed_ = false;
};

}  // namespace tolvar
