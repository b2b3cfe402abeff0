// Loading the item table from an index file. The file is untrusted: it is read whole in one
// block, checked in full, and only then copied into the tables.
#include <algorithm>
#include <vector>

#include "mailfile/index_access.h"
#include "mailfile/index_file_io.h"
#include "mailfile/index_format.h"
#include "mailfile/loaded_index.h"
#include "platform/line_reader.h"
#include "text/basic_text.h"

namespace tolvar {
namespace {

struct IndexedItem {
  int64_t position = 0;
  std::optional<ItemMark> mark;  // none for a code that is not one of the four
};

struct IndexedItems {
  std::vector<IndexedItem> items;
  std::string bytes;  // the header and the records of the items
};

// The records to read of an index file of this length: all of them, which must fill it
// exactly; for an extension, the whole ones (a record cut short is what an extension that
// did not finish may leave), at most one more than the tables hold.
std::optional<int64_t> RecordsToRead(int64_t fileLength, bool extending) {
  if (!extending) {
    const std::optional<int64_t> records = IndexRecordCount(fileLength);
    if (records && *records > kMaxItems) return std::nullopt;
    return records;
  }
  if (fileLength < kIndexLineBytes) return std::nullopt;
  return std::min<int64_t>((fileLength - kIndexLineBytes) / kIndexRecordBytes, kMaxItems + 1);
}

// The items of a well-formed index whose positions all lie in a Mailfile of `sourceSize`
// bytes, in order; none for anything else. With `resume` (the 0-based byte an extension
// reads on from) the records of items starting there or later are left out: the header's
// recorded size does not account for them, so they are the remains of an extension that
// did not finish.
std::optional<IndexedItems> ReadIndexedItems(const DosFiles& files, const std::string& name,
                                             int64_t sourceSize, std::optional<int64_t> resume) {
  OpenedFile opened = files.OpenRead(name);
  if (opened.error != dos_error::kNone) return std::nullopt;
  const std::optional<int64_t> records = RecordsToRead(opened.file.Size(), resume.has_value());
  if (!records || *records < 1) return std::nullopt;
  const auto length = static_cast<size_t>(IndexLength(static_cast<int>(*records)));
  std::optional<std::string> bytes = ReadBytes(opened.file, 0, length);
  if (!bytes || bytes->size() != length) return std::nullopt;
  const std::string_view header = TrimLeft(FirstLineOf(*bytes));
  if (header.empty() || header.front() != '*') return std::nullopt;

  std::vector<IndexedItem> items;
  int64_t lowest = 1;
  for (int i = 1; i <= *records; ++i) {
    const std::string_view line1 =
        std::string_view(*bytes).substr(static_cast<size_t>(RecordOffset(i)), 80);
    const std::optional<int64_t> position = RecordPosition(line1);
    if (position && resume && *position > *resume) break;
    if (!position || *position < lowest || *position > sourceSize) return std::nullopt;
    lowest = *position;
    items.push_back({*position, MarkOfCode(line1.substr(9, 3))});
  }
  // The records kept: whole lines, and no Ctrl+Z, which would end the file for a reader.
  bytes->resize(static_cast<size_t>(IndexLength(static_cast<int>(items.size()))));
  if (items.empty() || items.size() > static_cast<size_t>(kMaxItems) || !HasIndexLineEnds(*bytes) ||
      bytes->find('\x1a', kIndexLineBytes) != std::string::npos)
    return std::nullopt;
  return IndexedItems{std::move(items), std::move(*bytes)};
}

// Tables that are to keep their contents still need room for items 0..count.
void MakeRoom(State& s, int count) {
  const auto needed = static_cast<size_t>(count) + 1;
  const auto full = static_cast<size_t>(kMaxItems) + 2;
  if (s.ItemOffset.size() < needed) s.ItemOffset.resize(full, 0);
  if (s.ItemMark.size() < needed) s.ItemMark.resize(full, ItemMark::None);
  if (s.ItemCutAtSeparator.size() < needed) s.ItemCutAtSeparator.resize(full, 0);
}

}  // namespace

int64_t ResumePosition(const DosFiles& files, const std::string& source, int64_t recorded) {
  int64_t at = std::max<int64_t>(recorded - 1, 0);  // 0-based offset of byte `recorded`
  if (at == 0) return 0;
  OpenedFile opened = files.OpenRead(source);
  if (opened.error != dos_error::kNone) return at;
  char around[2];
  const int64_t got = opened.file.ReadAt(at - 1, around, 2);
  if (got < 1) return at;
  if (around[0] == '\n' || (around[0] == '\r' && (got < 2 || around[1] != '\n'))) return at;
  // Inside a line (or between its CR and LF): the next line starts after this one's end.
  if (!opened.file.Seek(at)) return at;
  LineReader reader(opened.file);
  std::string_view line;
  reader.NextView(line);
  return reader.Position();
}

std::optional<int64_t> LoadIndex(Program& program) {
  State& s = program.state;
  const bool extending = s.IndexState == IndexState::Extending;
  if (!extending) s.ResetItemTables();
  s.ErrorFlag = 0;
  std::optional<int64_t> resume;
  if (extending) resume = ResumePosition(program.files, s.SourceFile, s.IndexedSize);
  std::optional<IndexedItems> indexed =
      ReadIndexedItems(program.files, s.IndexFile, s.SourceSize, resume);
  if (!indexed) {
    s.IndexState = IndexState::Foreign;
    s.IndexLoaded = 0;
    return std::nullopt;
  }
  const int count = static_cast<int>(indexed->items.size());
  MakeRoom(s, count);
  for (int i = 1; i <= count; ++i) {
    const IndexedItem& item = indexed->items[static_cast<size_t>(i - 1)];
    s.ItemOffset[static_cast<size_t>(i)] = item.position;
    if (item.mark) s.ItemMark[static_cast<size_t>(i)] = *item.mark;
    s.ItemCutAtSeparator[static_cast<size_t>(i)] = 0;
  }
  s.ItemCount = count;
  RememberLoadedIndex(s, std::move(indexed->bytes), count);
  s.IndexState = IndexState::None;
  return resume;
}

}  // namespace tolvar
