// The index file of a Mailfile: its name, whether it still belongs to the Mailfile, loading
// the item table from it, writing the marks back, and writing a new one during a pass.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file.h"
#include "program/program.h"

namespace tolvar {

// With FileSpec = a Mailfile name: FileSpec becomes its full name in upper case and
// IndexFile the index name IndexNameOf chooses. IndexState ToLoad when the index file
// exists and its first line can be read, else None; a Mailfile without an index name (named
// like its own index, a pattern, or every name taken) has none (both names empty). Leaves
// the path splitter's results. A name without extension keeps no trailing "." in FileSpec,
// so that the host file is found as it is named.
void DeriveIndexName(Program& program);
// The classic index name of a Mailfile named `name` in `directory` (CurrentDir, with its
// trailing backslash), upper case (INBOX.TXT -> INBOX.T_X; no extension or "DLU" -> IDX,
// the "DLU" in upper case only); empty for a name shaped like its own index, or a pattern.
std::string IndexNameFor(std::string_view directory, std::string_view name);
// The index name the Mailfile `mailfile` (a full DOS name) keeps. Mailfiles whose names give
// one classic name (LIST.2023 and LIST.2024, or inbox and INBOX where the host tells them
// apart) each keep their own: the classic name, or an alternative that keeps its shape, its
// last letter replaced by 1..9, A..Z but X (LIST.2_1, INBOX.ID1). The first of them that is
// the Mailfile's own index wins (one naming it in its very letters before one naming it in
// others); else the classic name, unless another Mailfile's index (or one that may be
// another's) is there; else the first alternative with nothing there or an index whose
// Mailfile is gone. Empty when the Mailfile has no classic name or every name is taken.
std::string IndexNameOf(const DosFiles& files, std::string_view mailfile);

// Whose index a file is, seen from a Mailfile beside it.
enum class IndexOwner {
  Nothing,                     // no file at the name
  NoIndex,                     // a file whose first line is no index header with a size
  Unnamed,                     // an index header that names no Mailfile
  ThisMailfile,                // it names the Mailfile, letter for letter
  ThisMailfileInOtherLetters,  // it names the Mailfile in other letters (found whatever the case)
  OtherMailfile,               // it names another Mailfile that exists
  NoMailfile,                  // it names a Mailfile that is not there (any more)
  Undecided,                   // cut at the line's end, it may name the Mailfile and another
};
// The header names the Mailfile as it was opened, maybe by another path (relative, or
// through another drive) or in another letter case, and maybe cut at the end of the line.
// The index lies beside its Mailfile, so its last component is what counts: read in
// `mailfile`'s directory it must find the same host file (so "INBOX" and "inbox" are two
// Mailfiles where the host tells them apart). A name cut in its last component is compared
// as far as it goes, letter case counting; cut before it, it tells nothing. When a cut name
// may name several Mailfiles of the directory that share the index name, it is this
// Mailfile's only when every record's position fits this Mailfile (within it, at a line
// start) and fits none of the others; else Undecided.
IndexOwner OwnerOfIndex(const DosFiles& files, const std::string& indexFile,
                        const std::string& mailfile);
// The owners an index is taken as the Mailfile's own for: it names the Mailfile, or none.
bool IsOwnIndex(IndexOwner owner);
// With IndexFile, SourceFile and SourceSize: IndexState Foreign (not an index of this
// Mailfile: it cannot be read, its first line does not begin with "*", holds no readable
// size, as a series header does, or its owner is another Mailfile, none, or undecided),
// Stale (the recorded size is more than 1 byte away from SourceSize, or the file's length
// is not 82 + 164 x n) or ToLoad (valid); IndexedSize is the recorded size (0 when there is
// none). Only the header line is read. With ToLoad or Stale, MailfileSplit becomes the type
// the header names (an mbox for Mail/fuzzy when the Mailfile begins with a postmark), so
// that an update splits new mail as the old; `source` is SourceFile, open.
void CheckIndex(Program& program, File& source);
// The same check of `indexFile` against the Mailfile `source` of `sourceSize` bytes.
struct IndexCheck {
  IndexState state = IndexState::Foreign;  // ToLoad, Foreign or Stale
  int64_t indexedSize = 0;                 // IndexedSize
  std::optional<SplitType> type;           // what the header says the items were split as
};
IndexCheck CheckIndexFile(const DosFiles& files, const std::string& indexFile,
                          const std::string& source, int64_t sourceSize);
// Reads ItemCount, ItemOffset and ItemMark from IndexFile: IndexLoaded 1 and IndexState
// None on success; ItemCutAtSeparator is 0 for the loaded items and an unknown mark code
// leaves the item's mark as it was. Unless IndexState is Extending the tables are first
// cleared to 0..MaxItems; while extending they keep their contents and only items 1..n are
// overwritten.
// SourceSize must be the Mailfile's size: the load fails (IndexState Foreign, IndexLoaded 0,
// the tables as the clearing left them) unless the file is 82 + 164 x n bytes with
// 1 <= n <= MaxItems, every line ends with CR LF, no record holds a Ctrl+Z, the header
// begins with "*", and every position is 8 digits, from 1 to SourceSize and not below the
// one before.
// While extending (IndexedSize and SourceFile set) the records of items from
// ResumePosition on, and a record cut short after them, are left out: they are what an
// extension that did not finish leaves, which the header's size does not account for.
// While extending, it gives where the extension starts reading (ResumePosition), once the
// index is loaded.
std::optional<int64_t> LoadIndex(Program& program);
// Where an extension of an index starts reading: the first line start at or after the
// 1-based byte `recorded` (the size the index recorded). The indexer records the length and
// the rewrite the length + 1; both give the first byte after the indexed data. 0-based.
int64_t ResumePosition(const DosFiles& files, const std::string& source, int64_t recorded);
// The mark lists: the numbers of the deleted and of the unmarked items.
inline constexpr std::string_view kDeletedListName = "Flushit.tol";
inline constexpr std::string_view kUnmarkedListName = "Gettit.tol";

// A mark list that could not be written whole, and why (the DOS error: 61 a write failed,
// 75 a link or no plain file stands at its name).
struct UnwrittenList {
  std::string_view name;
  int error = 0;
  friend bool operator==(const UnwrittenList&, const UnwrittenList&) = default;
};

enum class FlushOutcome {
  Written,       // every mark set here is in the index
  NotWritten,    // no index, a write failed, or the Mailfile cannot be locked: the error beep
  Locked,        // another program holds the Mailfile's lock: the error beep
  IndexChanged,  // the index is no longer the one loaded: nothing written, no beep
};

struct FlushedMarks {
  FlushOutcome marks = FlushOutcome::NotWritten;
  std::vector<UnwrittenList> unwrittenLists;
  bool Whole() const { return marks == FlushOutcome::Written && unwrittenLists.empty(); }
};

// Writes an unwritten index first (UnwrittenIndex, which the loaded flag then follows), then
// into IndexFile in place the mark code of every item whose mark was set here (it differs
// from its code in the index as loaded), unless the index holds it already; nothing when no
// mark was, so an index that cannot be written is no failure then. The codes are written
// under the Mailfile's locks (a dot-lock, an fcntl and an flock lock; a file series and a
// Maildir have none), and only while the index is the one loaded but for its mark codes:
// another copy of the program may have extended, rebuilt or rewritten it, and its records may
// be other messages' then. With WriteMarkLists the mark lists are created afresh in the
// current directory; a list that cannot be written whole is removed again, one refused at its
// name (a link put there) is left as it is; WriteMarkLists is 0 afterwards, unless the index
// changed. Without an index: the error beep and nothing written. The error beep when anything
// could not be written (not when the index changed); whatever is not written stays in
// ItemMark for the next flush.
FlushedMarks FlushMarks(Program& program);

// Writes an index file whole: its header line, then its records (the name's other file, if
// any, replaced). It is written under a work name beside it and moved over the name only when
// complete and on the disk, so a failure or a kill at any point leaves the file under the
// name as it was. false on any failure.
bool WriteIndexFile(const DosFiles& files, const IndexToWrite& index);
// The whole file an index to write is: its header cut or padded to 80 and CR LF, its records
// and what follows them.
std::string IndexFileBytes(const IndexToWrite& index);
// The work name beside the index. It is not the rewrite's, so a pass never replaces what a
// stopped rewrite left behind.
inline constexpr const char* kIndexWorkName = "Tolindex.$$$";

// Builds an index while a pass runs: records are collected as items are found, and the
// whole index is written when the pass ends (WriteIndexFile).
class IndexWriter {
 public:
  // A new index of this name.
  void Create(const DosFiles& files, const std::string& indexFile);
  // An extension of an index that keeps its first `keptRecords` records; whatever the file
  // holds after them (the remains of an extension that did not finish) is dropped. false,
  // and no index begun, when those records cannot be read.
  bool Append(const DosFiles& files, const std::string& indexFile, int keptRecords);
  // Begun, and neither written nor discarded yet.
  bool IsOpen() const { return !index_.name.empty(); }
  // Each line is cut or padded to 80 characters.
  void Add(const std::string& line1, const std::string& line2);
  // Writes the index with this header (cut or padded to 80), then held for Written; false
  // on any failure, the index then still held for Unwritten.
  bool Finish(const std::string& header);
  // The index a failed Finish could not write, handed over; the writer is done.
  IndexToWrite Unwritten();
  // The index Finish wrote, handed over.
  IndexToWrite Written();
  // Deletes the file of the index's name (an index of fewer than 2 items: a stale one must
  // not stay); errors ignored. Nothing when no index was begun.
  void Discard();

 private:
  const DosFiles* files_ = nullptr;
  IndexToWrite index_;
  IndexToWrite written_;
};

}  // namespace tolvar
