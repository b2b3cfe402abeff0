// Loading the item table from an index file. The file is untrusted: it is read whole in one
// block, checked in full, and only then copied into the tables.
#include <vector>

#include "reader/index_access.h"
#include "reader/index_file_io.h"
#include "reader/index_format.h"
#include "text/basic_text.h"

namespace tolvar {
namespace {

struct IndexedItem {
  int64_t position = 0;
  std::optional<int> mark;  // none for a code that is not one of the four
};

// The items of a well-formed index whose positions all lie in a Mailfile of `sourceSize`
// bytes; none for anything else.
std::optional<std::vector<IndexedItem>> ReadIndexedItems(const DosFiles& files,
                                                         const std::string& name,
                                                         int64_t sourceSize) {
  OpenedFile opened = files.OpenRead(name);
  if (opened.error != dos_error::kNone) return std::nullopt;
  const std::optional<int64_t> records = IndexRecordCount(opened.file.Size());
  if (!records || *records < 1 || *records > kMaxItems) return std::nullopt;
  const int count = static_cast<int>(*records);
  const auto length = static_cast<size_t>(IndexLength(count));
  const std::optional<std::string> bytes = ReadBytes(opened.file, 0, length);
  if (!bytes || bytes->size() != length || !HasIndexLineEnds(*bytes)) return std::nullopt;
  const std::string_view header = TrimLeft(FirstLineOf(*bytes));
  if (header.empty() || header.front() != '*') return std::nullopt;

  std::vector<IndexedItem> items;
  items.reserve(static_cast<size_t>(count));
  int64_t lowest = 1;
  for (int i = 1; i <= count; ++i) {
    const std::string_view line1 =
        std::string_view(*bytes).substr(static_cast<size_t>(RecordOffset(i)), 80);
    const std::optional<int64_t> position = RecordPosition(line1);
    if (!position || *position < lowest || *position > sourceSize) return std::nullopt;
    lowest = *position;
    items.push_back({*position, MarkOfCode(line1.substr(9, 3))});
  }
  return items;
}

// Tables that are to keep their contents still need room for items 0..count.
void MakeRoom(State& s, int count) {
  const auto needed = static_cast<size_t>(count) + 1;
  const auto full = static_cast<size_t>(kMaxItems) + 2;
  if (s.ItemOffset.size() < needed) s.ItemOffset.resize(full, 0);
  if (s.ItemMark.size() < needed) s.ItemMark.resize(full, 0);
  if (s.ItemCutAtSeparator.size() < needed) s.ItemCutAtSeparator.resize(full, 0);
}

}  // namespace

void LoadIndex(Program& program) {
  State& s = program.state;
  const bool extending = s.IndexState >= 9;
  if (!extending) s.ResetItemTables();
  s.ErrorFlag = 0;
  const std::optional<std::vector<IndexedItem>> items =
      ReadIndexedItems(program.files, s.IndexFile, s.SourceSize);
  if (!items) {
    s.IndexState = 2;
    s.IndexLoaded = 0;
    return;
  }
  const int count = static_cast<int>(items->size());
  MakeRoom(s, count);
  for (int i = 1; i <= count; ++i) {
    const IndexedItem& item = (*items)[static_cast<size_t>(i - 1)];
    s.ItemOffset[static_cast<size_t>(i)] = item.position;
    if (item.mark) s.ItemMark[static_cast<size_t>(i)] = *item.mark;
    s.ItemCutAtSeparator[static_cast<size_t>(i)] = 0;
  }
  s.ItemCount = count;
  s.IndexLoaded = 1;
  s.IndexState = 0;
}

}  // namespace tolvar
