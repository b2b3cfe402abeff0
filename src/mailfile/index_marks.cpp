// Writing the item marks back into the index, and the mark lists of the item list.
#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "mailfile/index_access.h"
#include "mailfile/index_file_io.h"
#include "mailfile/index_format.h"
#include "mailfile/loaded_index.h"
#include "platform/mailbox_lock.h"
#include "platform/safe_writing.h"

namespace tolvar {
namespace {

// The items whose marks are written: ItemCount, as far as the tables and the index reach.
int FlushedItems(const State& s) {
  const int tableItems = static_cast<int>(s.ItemMark.size()) - 1;
  return std::max(0, std::min({s.ItemCount, kMaxItems, tableItems, s.IndexAsLoaded.records}));
}

std::string_view LoadedCode(const State& s, int item) {
  return std::string_view(s.IndexAsLoaded.bytes)
      .substr(static_cast<size_t>(MarkCodeOffset(item)), 3);
}

std::string_view MarkCodeOf(const State& s, int item) {
  return MarkCode(s.ItemMark[static_cast<size_t>(item)]);
}

// The items whose marks were set here: their codes in the index as loaded differ.
std::vector<int> MarkedHere(const State& s, int items) {
  std::vector<int> marked;
  for (int i = 1; i <= items; ++i)
    if (LoadedCode(s, i) != MarkCodeOf(s, i)) marked.push_back(i);
  return marked;
}

// The Mailfile's locks, which whoever writes into the Mailfile or rewrites it holds. A file
// series and a Maildir have none that other programs take. A Mailfile this program may not
// write, nor rewrite then, takes the dot-lock alone, which every rewrite of it holds too.
class MailfileLocks {
 public:
  LockStatus Take(const DosFiles& files, const State& s) {
    if (s.SeriesActive) return LockStatus::Taken;
    const std::optional<std::string> real = ResolvedDosName(files, s.SourceFile);
    if (!real) return LockStatus::Failed;
    if (const LockStatus status = dotLock_.Take(files, *real); status != LockStatus::Taken)
      return status;
    OpenedFile opened = files.OpenUpdate(*real, AtLink::Follow);
    if (opened.error == dos_error::kPermissionDenied) return LockStatus::Taken;
    if (opened.error != dos_error::kNone) return LockStatus::Failed;
    mailfile_ = std::move(opened.file);
    return LockForWriting(mailfile_);
  }

 private:
  DotLock dotLock_;
  File mailfile_;  // open while the fcntl lock is held
};

// Writes into the index open in `index`, whose bytes are `bytes`, the codes of the `marked`
// items that it does not hold yet, and syncs it. Consecutive items go in one write, whose bytes
// between their codes are those of the same records as the index holds them.
bool WriteCodes(File& index, std::string bytes, const State& s, const std::vector<int>& marked) {
  std::vector<int> changed;
  for (int item : marked) {
    const auto at = static_cast<size_t>(MarkCodeOffset(item));
    if (bytes.compare(at, 3, MarkCodeOf(s, item)) == 0) continue;
    bytes.replace(at, 3, MarkCodeOf(s, item));
    changed.push_back(item);
  }
  if (changed.empty()) return true;
  bool written = true;
  for (size_t first = 0, last = 0; written && first < changed.size(); first = ++last) {
    while (last + 1 < changed.size() && changed[last + 1] == changed[last] + 1) ++last;
    const auto from = static_cast<size_t>(MarkCodeOffset(changed[first]));
    const auto to = static_cast<size_t>(MarkCodeOffset(changed[last])) + 3;
    written = index.Seek(MarkCodeOffset(changed[first])) &&
              index.WriteAll(std::string_view(bytes).substr(from, to - from));
  }
  // Synced: a disk that has no room left may only say so when the data goes to it.
  return written && index.Sync();
}

// Only the marks set here are written, in place, and only into the index loaded: another copy
// of the program may have changed it meanwhile, and then each of its records may be another
// message's. It is read first without the locks, so that a leave without a new mark takes none
// and writes nothing; then under them, and the codes are written through the same open file.
FlushOutcome WriteMarkCodes(Program& program, int items) {
  State& s = program.state;
  if (!IndexIsAsLoaded(program)) return FlushOutcome::IndexChanged;
  const std::vector<int> marked = MarkedHere(s, items);
  if (marked.empty()) return FlushOutcome::Written;
  MailfileLocks locks;
  if (const LockStatus status = locks.Take(program.files, s); status != LockStatus::Taken)
    return status == LockStatus::Held ? FlushOutcome::Locked : FlushOutcome::NotWritten;
  OpenedFile opened = program.files.OpenUpdate(s.IndexFile);
  if (opened.error != dos_error::kNone) return FlushOutcome::NotWritten;
  std::optional<std::string> bytes = ReadFileOfLength(opened.file, s.IndexAsLoaded.bytes.size());
  if (!bytes || !IsLoadedIndex(*bytes, s.IndexAsLoaded)) return FlushOutcome::IndexChanged;
  const std::optional<FileStamp> written = StampOf(opened.file);
  const bool ok = WriteCodes(opened.file, std::move(*bytes), s, marked);
  if (opened.file.Close() != dos_error::kNone || !ok) return FlushOutcome::NotWritten;
  // A pass of another copy takes no lock: an index it moved over the name meanwhile took the
  // codes away with the file they went into.
  const std::optional<FileStamp> named = StampOf(program.files, s.IndexFile);
  if (!written || !named || !SameFile(*written, *named)) return FlushOutcome::IndexChanged;
  for (int item : marked)
    s.IndexAsLoaded.bytes.replace(static_cast<size_t>(MarkCodeOffset(item)), 3,
                                  MarkCodeOf(s, item));
  return FlushOutcome::Written;
}

// The numbers of the items with this mark, one per line.
std::string MarkList(const State& s, int items, ItemMark mark) {
  std::string list;
  for (int i = 1; i <= items; ++i) {
    if (s.ItemMark[static_cast<size_t>(i)] == mark) list += std::to_string(i) + "\r\n";
  }
  return list;
}

// Written whole and synced, else removed again; 0 or the DOS error.
int WriteListFile(const DosFiles& files, std::string_view name, const std::string& content) {
  OpenedFile created = files.Create(name);
  if (created.error != dos_error::kNone) return created.error;
  File& file = created.file;
  return KeepOrRemove(files, name, file, file.WriteAll(content) && file.Sync());
}

// Both lists; those that could not be written whole.
std::vector<UnwrittenList> WriteMarkLists(const Program& program, int items) {
  std::vector<UnwrittenList> unwritten;
  for (const auto& [name, mark] : {std::pair{kDeletedListName, ItemMark::Delete},
                                   std::pair{kUnmarkedListName, ItemMark::None}}) {
    const int error = WriteListFile(program.files, name, MarkList(program.state, items, mark));
    if (error != dos_error::kNone) unwritten.push_back({name, error});
  }
  return unwritten;
}

// The index a pass could not write goes first, under the locks, over what its name held when
// the pass began and nothing else: an index another copy wrote meanwhile is read instead. The
// marks are written into it then.
FlushOutcome WriteUnwrittenIndex(Program& program) {
  State& s = program.state;
  if (s.UnwrittenIndex.name.empty()) return FlushOutcome::Written;
  if (!IndexIsAsLoaded(program)) return FlushOutcome::IndexChanged;
  MailfileLocks locks;
  if (const LockStatus status = locks.Take(program.files, s); status != LockStatus::Taken)
    return status == LockStatus::Held ? FlushOutcome::Locked : FlushOutcome::NotWritten;
  if (!IndexIsAsLoaded(program)) return FlushOutcome::IndexChanged;
  if (!WriteIndexFile(program.files, s.UnwrittenIndex)) return FlushOutcome::NotWritten;
  RememberLoadedIndex(s, s.UnwrittenIndex);
  s.UnwrittenIndex = {};
  return FlushOutcome::Written;
}

}  // namespace

FlushedMarks FlushMarks(Program& program) {
  State& s = program.state;
  FlushedMarks flushed;
  flushed.marks = WriteUnwrittenIndex(program);
  if (flushed.marks == FlushOutcome::IndexChanged) return flushed;
  if (flushed.marks != FlushOutcome::Written || !s.IndexLoaded) {
    if (flushed.marks == FlushOutcome::Written) flushed.marks = FlushOutcome::NotWritten;
    program.ErrorBeep();
    return flushed;
  }
  const int items = FlushedItems(s);
  flushed.marks = WriteMarkCodes(program, items);
  // The lists wait for the index read anew, where the items have their new numbers.
  if (flushed.marks == FlushOutcome::IndexChanged) return flushed;
  if (s.WriteMarkLists) {
    flushed.unwrittenLists = WriteMarkLists(program, items);
    s.WriteMarkLists = 0;
  }
  if (!flushed.Whole()) program.ErrorBeep();
  return flushed;
}

}  // namespace tolvar
