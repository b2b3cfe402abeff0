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
#include "platform/safe_writing.h"

namespace tolvar {
namespace {

// The items whose marks are written: ItemCount, as far as the tables reach.
int FlushedItems(const State& s) {
  const int tableItems = static_cast<int>(s.ItemMark.size()) - 1;
  return std::max(0, std::min({s.ItemCount, kMaxItems, tableItems}));
}

// The record area in one block; none when the index no longer holds the records.
std::optional<std::string> ReadRecordArea(File& index, int items) {
  const auto areaSize = static_cast<size_t>(IndexLength(items) - kIndexLineBytes);
  std::optional<std::string> area;
  if (index.Size() >= IndexLength(items)) area = ReadBytes(index, kIndexLineBytes, areaSize);
  if (!area || area->size() != areaSize || !HasIndexLineEnds(*area)) return std::nullopt;
  return area;
}

// Where an item's mark code lies in the record area.
size_t MarkCodeInArea(int item) {
  return static_cast<size_t>(MarkCodeOffset(item) - kIndexLineBytes);
}

// The items whose code in the index differs from their mark.
std::vector<int> ChangedItems(const State& s, std::string_view area, int items) {
  std::vector<int> changed;
  for (int i = 1; i <= items; ++i) {
    if (area.substr(MarkCodeInArea(i), 3) != MarkCode(s.ItemMark[static_cast<size_t>(i)]))
      changed.push_back(i);
  }
  return changed;
}

// Only the codes that changed are written, in place: a leave without a new mark writes
// nothing. Consecutive changed items go in one write, whose bytes between their codes are
// those of the same records as the index holds them. An index that no longer holds the
// records is not touched.
bool WriteMarkCodes(const Program& program, int items) {
  const State& s = program.state;
  if (items < 1) return true;
  std::optional<std::string> area;
  {
    OpenedFile opened = program.files.OpenRead(s.IndexFile);
    if (opened.error != dos_error::kNone) return false;
    area = ReadRecordArea(opened.file, items);
  }
  if (!area) return false;
  const std::vector<int> changed = ChangedItems(s, *area, items);
  if (changed.empty()) return true;
  for (int item : changed)
    area->replace(MarkCodeInArea(item), 3, MarkCode(s.ItemMark[static_cast<size_t>(item)]));
  OpenedFile opened = program.files.OpenUpdate(s.IndexFile);
  if (opened.error != dos_error::kNone) return false;
  File& index = opened.file;
  bool written = index.Size() >= IndexLength(items);
  for (size_t first = 0, last = 0; written && first < changed.size(); first = ++last) {
    while (last + 1 < changed.size() && changed[last + 1] == changed[last] + 1) ++last;
    const size_t from = MarkCodeInArea(changed[first]);
    written = index.Seek(MarkCodeOffset(changed[first])) &&
              index.WriteAll(
                  std::string_view(*area).substr(from, MarkCodeInArea(changed[last]) + 3 - from));
  }
  // Synced: a disk that has no room left may only say so when the data goes to it.
  written = written && index.Sync();
  return index.Close() == dos_error::kNone && written;
}

// The numbers of the items with this mark, one per line.
std::string MarkList(const State& s, int items, int mark) {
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
  for (const auto& [name, mark] :
       {std::pair{kDeletedListName, 1}, std::pair{kUnmarkedListName, 0}}) {
    const int error = WriteListFile(program.files, name, MarkList(program.state, items, mark));
    if (error != dos_error::kNone) unwritten.push_back({name, error});
  }
  return unwritten;
}

// The index a pass could not write goes first: the marks are written into it.
bool WriteUnwrittenIndex(Program& program) {
  State& s = program.state;
  if (s.UnwrittenIndex.name.empty()) return true;
  if (!WriteIndexFile(program.files, s.UnwrittenIndex)) return false;
  s.UnwrittenIndex = {};
  s.IndexLoaded = 1;
  return true;
}

}  // namespace

FlushedMarks FlushMarks(Program& program) {
  State& s = program.state;
  FlushedMarks flushed;
  if (!WriteUnwrittenIndex(program) || !s.IndexLoaded) {
    program.ErrorBeep();
    return flushed;
  }
  const int items = FlushedItems(s);
  flushed.marksSaved = WriteMarkCodes(program, items);
  if (s.WriteMarkLists) {
    flushed.unwrittenLists = WriteMarkLists(program, items);
    s.WriteMarkLists = 0;
  }
  if (!flushed.Whole()) program.ErrorBeep();
  return flushed;
}

}  // namespace tolvar
