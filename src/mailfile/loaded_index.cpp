#include "mailfile/loaded_index.h"

#include <algorithm>
#include <utility>

#include "mailfile/index_access.h"
#include "mailfile/index_file_io.h"
#include "mailfile/index_format.h"
#include "mailfile/item_source.h"

namespace tolvar {
namespace {

// Where an item's first bytes are read: a series member's file, or the item's place in the
// Mailfile; nothing for a Maildir's message.
ItemPlace HeadPlace(const State& s, int item) {
  if (!s.Maildir.empty()) return {};
  if (s.MailfileSplit != SplitType::Series) return MailfileItemPlace(s, item);
  if (item < 1 || item >= static_cast<int>(s.SeriesFiles.size())) return {};
  return {s.SeriesDir + s.SeriesFiles[static_cast<size_t>(item)].name, 0, kToEndOfFile};
}

}  // namespace

void RememberLoadedIndex(State& s, std::string bytes, int records) {
  s.IndexAsLoaded = {std::move(bytes), records, {}};
  s.IndexLoaded = 1;
}

void RememberLoadedIndex(State& s, const IndexToWrite& written) {
  RememberLoadedIndex(s, IndexFileBytes(written),
                      static_cast<int>(written.records.size() / kIndexRecordBytes));
}

void KeepUnwrittenIndex(State& s, IndexToWrite unwritten) {
  RememberLoadedIndex(s, unwritten);
  s.IndexLoaded = 0;
  s.UnwrittenIndex = std::move(unwritten);
}

bool IsLoadedIndex(std::string_view bytes, const LoadedIndex& loaded) {
  const std::string_view expected = loaded.bytes;
  if (bytes.size() != expected.size()) return false;
  size_t from = 0;
  for (int item = 1; item <= loaded.records; ++item) {
    const auto code = static_cast<size_t>(MarkCodeOffset(item));
    if (code + 3 > bytes.size() || bytes.substr(from, code - from) != expected.substr(from, code - from))
      return false;
    from = code + 3;
  }
  return bytes.substr(from) == expected.substr(from);
}

bool IndexIsAsLoaded(const Program& program) {
  const State& s = program.state;
  if (!s.IndexLoaded) return true;
  OpenedFile opened = program.files.OpenRead(s.IndexFile);
  if (opened.error != dos_error::kNone) return false;
  const std::optional<std::string> bytes =
      ReadFileOfLength(opened.file, s.IndexAsLoaded.bytes.size());
  return bytes && IsLoadedIndex(*bytes, s.IndexAsLoaded);
}

std::optional<std::string> ReadItemHead(const Program& program, int item) {
  const ItemPlace place = HeadPlace(program.state, item);
  if (place.file.empty()) return std::nullopt;
  OpenedFile opened = program.files.OpenRead(place.file);
  if (opened.error != dos_error::kNone) return std::nullopt;
  const int64_t end = place.end == kToEndOfFile ? opened.file.Size() : place.end;
  const int64_t length = std::min<int64_t>(end - place.start, kItemHeadBytes);
  if (length < 0) return std::nullopt;
  return ReadBytes(opened.file, place.start, static_cast<size_t>(length));
}

bool TakeItemHead(Program& program, int item) {
  State& s = program.state;
  LoadedIndex& loaded = s.IndexAsLoaded;
  const bool wanted = s.IndexLoaded && item >= 1 && item <= loaded.records &&
                      (static_cast<size_t>(item) >= loaded.heads.size() ||
                       loaded.heads[static_cast<size_t>(item)].empty());
  std::optional<std::string> head;
  if (wanted) head = ReadItemHead(program, item);
  if (!IndexIsAsLoaded(program)) return false;
  if (head && !head->empty()) {
    loaded.heads.resize(std::max(loaded.heads.size(), static_cast<size_t>(item) + 1));
    loaded.heads[static_cast<size_t>(item)] = std::move(*head);
  }
  return true;
}

}  // namespace tolvar
