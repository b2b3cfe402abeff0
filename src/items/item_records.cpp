#include "items/item_records.h"

#include <optional>

#include "mailfile/index_format.h"
#include "mailfile/item_source.h"
#include "mailfile/range_records.h"
#include "reader/listed_headers.h"

namespace tolvar {
namespace {

// Two index lines, each 80 characters and CR LF; none for anything else.
std::optional<RecordLines> SplitRecord(std::string_view record) {
  if (record.size() < static_cast<size_t>(kIndexRecordBytes) ||
      !HasIndexLineEnds(record.substr(0, static_cast<size_t>(kIndexRecordBytes))))
    return std::nullopt;
  return RecordLines{std::string(record.substr(0, kIndexLineWidth)),
                     std::string(record.substr(kIndexLineBytes, kIndexLineWidth))};
}

}  // namespace

RecordLines ItemRecords::Of(int item) const {
  if (std::optional<RecordLines> lines = FromLoadedIndex(item)) return *lines;
  return FromItemLines(item);
}

std::optional<RecordLines> ItemRecords::FromLoadedIndex(int item) const {
  const LoadedIndex& loaded = program_.state.IndexAsLoaded;
  if (item < 1 || item > loaded.records) return std::nullopt;
  return SplitRecord(
      std::string_view(loaded.bytes).substr(static_cast<size_t>(RecordOffset(item))));
}

// The item's lines are split as an index update splits them; an item the splitting finds
// no record for shows its number alone.
RecordLines ItemRecords::FromItemLines(int item) const {
  const State& s = program_.state;
  const ItemPlace place = ListedItemPlace(program_, item);
  OpenedFile opened = program_.files.OpenRead(place.file);
  if (opened.error == dos_error::kNone) {
    const int64_t start = place.start;
    const int64_t end = place.end == kToEndOfFile ? opened.file.Size() : place.end;
    const std::optional<RangeRecords> split =
        SplitRange(opened.file, start, end, s.MailfileSplit, item, 0, item);
    if (split && split->count > 0)
      if (std::optional<RecordLines> lines = SplitRecord(split->records)) return *lines;
  }
  return {std::string(kIndexLineWidth, ' '), RecordLine2(item, 0, {}).substr(0, 4)};
}

}  // namespace tolvar
