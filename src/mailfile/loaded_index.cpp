/*
 * Remembers the index that the item tables follow, tells whether the disk still holds it, and
 * collects the first bytes of items. Remembering an index starts it with no heads; TakeItemHead
 * adds them later, reading the mail files first and comparing the index on the disk afterwards.
 * Keys made from the index bytes alone show which items look alike, so that their heads are taken
 * together.
 */
#include "mailfile/loaded_index.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "mailfile/index_access.h"
#include "mailfile/index_file_io.h"
#include "mailfile/index_format.h"
#include "mailfile/item_source.h"

namespace tolvar {
namespace {

// Line A from its date on, line B from its line count on: what the record says of the message.
constexpr size_t kLineAFields = 12;
constexpr size_t kLineBFields = 4;

std::string RecordKey(std::string_view bytes, int item) {
  const auto at = static_cast<size_t>(RecordOffset(item));
  return std::string(bytes.substr(at + kLineAFields, kIndexLineWidth - kLineAFields)) +
         std::string(
             bytes.substr(at + kIndexLineBytes + kLineBFields, kIndexLineWidth - kLineBFields));
}

// `heads` grows only as heads are stored, so an item past its end has none yet; an empty head
// counts as not taken and is asked for again.
bool HeadWanted(const LoadedIndex& loaded, int item) {
  const auto at = static_cast<size_t>(item);
  return at >= loaded.heads.size() || loaded.heads[at].empty();
}

// The item and the others of its key whose first bytes are not taken yet.
std::vector<int> HeadsWanted(const LoadedIndex& loaded, int item) {
  if (!HeadWanted(loaded, item)) return {};
  const std::vector<std::string> keys = MessageKeys(loaded);
  std::vector<int> wanted;
  // When the bytes are too short for their records, MessageKeys gives a single entry, so this loop
  // does not run and keys[item] is not reached.
  for (size_t other = 1; other < keys.size(); ++other) {
    const int number = static_cast<int>(other);
    if (number == item ||
        (keys[other] == keys[static_cast<size_t>(item)] && HeadWanted(loaded, number)))
      wanted.push_back(number);
  }
  return wanted;
}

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
  s.IndexAsLoaded = {std::move(bytes), records, {}, std::nullopt};
  s.IndexLoaded = 1;
}

void RememberLoadedIndex(State& s, const IndexToWrite& written) {
  RememberLoadedIndex(s, IndexFileBytes(written),
                      static_cast<int>(written.records.size() / kIndexRecordBytes));
}

void KeepUnwrittenIndex(State& s, IndexToWrite unwritten, std::optional<FileStamp> replaces) {
  // Comes first: it reads `unwritten` before the move below, and it clears `replaces` and sets
  // IndexLoaded to 1, which the next lines overrule.
  RememberLoadedIndex(s, unwritten);
  s.IndexAsLoaded.replaces = replaces;
  s.IndexLoaded = 0;
  s.UnwrittenIndex = std::move(unwritten);
}

bool IsLoadedIndex(std::string_view bytes, const LoadedIndex& loaded) {
  const std::string_view expected = loaded.bytes;
  if (bytes.size() != expected.size()) return false;
  // Each round compares the bytes between the previous mark code and this one, then steps over the
  // code's 3 bytes; the tail is compared last.
  size_t from = 0;
  for (int item = 1; item <= loaded.records; ++item) {
    const auto code = static_cast<size_t>(MarkCodeOffset(item));
    if (code + 3 > bytes.size() ||
        bytes.substr(from, code - from) != expected.substr(from, code - from))
      return false;
    from = code + 3;
  }
  return bytes.substr(from) == expected.substr(from);
}

bool IndexIsAsLoaded(const Program& program) {
  const State& s = program.state;
  // Tested before IndexLoaded, which is 0 for an unwritten index and would give true without a
  // look at the disk.
  if (!s.UnwrittenIndex.name.empty())
    return StampOf(program.files, s.IndexFile) == s.IndexAsLoaded.replaces;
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
  // An item from 1000 to 1300 gives 300 bytes, one from 1000 to 5000 gives 512; a file now ending
  // before the start makes the length negative.
  const int64_t length = std::min<int64_t>(end - place.start, kItemHeadBytes);
  if (length < 0) return std::nullopt;
  return ReadBytes(opened.file, place.start, static_cast<size_t>(length));
}

bool TakeItemHead(Program& program, int item) {
  State& s = program.state;
  LoadedIndex& loaded = s.IndexAsLoaded;
  std::vector<std::pair<int, std::string>> heads;
  const bool followed = s.IndexLoaded || !s.UnwrittenIndex.name.empty();
  if (followed && item >= 1 && item <= loaded.records) {
    for (int wanted : HeadsWanted(loaded, item))
      if (std::optional<std::string> head = ReadItemHead(program, wanted))
        heads.emplace_back(wanted, std::move(*head));
  }
  // Checked after the reads, as bytes read while the index was being replaced may belong to
  // another message; then none are stored. A head that could not be read does not make the result
  // false.
  if (!IndexIsAsLoaded(program)) return false;
  for (auto& [number, head] : heads) {
    loaded.heads.resize(std::max(loaded.heads.size(), static_cast<size_t>(number) + 1));
    loaded.heads[static_cast<size_t>(number)] = std::move(head);
  }
  return true;
}

std::vector<std::string> MessageKeys(const LoadedIndex& index) {
  std::vector<std::string> keys(1);
  const std::string_view bytes = index.bytes;
  const auto recordsEnd = static_cast<size_t>(IndexLength(index.records));
  if (index.records < 1 || bytes.size() < recordsEnd) return keys;
  // A Maildir's index names its messages after the records, one a line.
  std::string_view names = bytes.substr(recordsEnd);
  const bool named = !names.empty();
  for (int item = 1; item <= index.records; ++item) {
    if (!named) {
      keys.push_back(RecordKey(bytes, item));
      continue;
    }
    // With names a and b for three records, the third key is empty, so every key still stands at
    // its item's number.
    const size_t end = names.find("\r\n");
    keys.emplace_back(end == std::string_view::npos ? std::string_view() : names.substr(0, end));
    names.remove_prefix(end == std::string_view::npos ? names.size() : end + 2);
  }
  return keys;
}

}  // namespace tolvar
