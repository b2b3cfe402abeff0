/*
 * Collects what a rewrite will copy into a SourceContent: byte ranges, marks and old index lines
 * per item, from either an indexed Mailfile or a file series. Both loaders return nothing on
 * success and a message on refusal; content may be partly filled by then, so a caller must not use
 * it after a message. The Mailfile loader proves the index still fits the list and the file before
 * it computes ranges. The series loader makes one item per member, whose file number is its
 * position in the member list. SourceFiles turns such a number into an open file.
 */
#include "rewrite/rewrite_source.h"

#include "mailfile/index_access.h"
#include "mailfile/index_file_io.h"
#include "mailfile/index_format.h"
#include "mailfile/indexing_pass.h"
#include "mailfile/range_records.h"
#include "rewrite/item_bytes.h"
#include "rewrite/rewrite_text.h"

namespace tolvar {
namespace {

std::string Changed(const RewriteRequest& request) {
  return LeafMessage("{} changed since it was indexed: nothing written", request.sourceFile);
}

// The records of the old index with the marks the list holds, as a flush would leave them.
std::string RecordsWithMarks(std::string_view records, const std::vector<RewriteItem>& items) {
  std::string marked(records);
  for (size_t i = 0; i < items.size(); ++i) {
    // The offset counts from the start of the index file, while these records begin after the
    // header line, so one line's bytes come off.
    const auto at = static_cast<size_t>(MarkCodeOffset(static_cast<int>(i) + 1) - kIndexLineBytes);
    marked.replace(at, 3, MarkCode(items[i].mark));
  }
  return marked;
}

// Where the indexed part of the Mailfile ends now: its size when the index recorded that
// (within the byte the indexer and the rewrite record differently), else the first line
// start after the recorded size, where an index update would go on. None when it shrank.
std::optional<int64_t> IndexedEnd(const DosFiles& files, const std::string& mailfileName,
                                  int64_t size, int64_t recorded) {
  // With a recorded size of 1000, a size of 998 is refused, 999 to 1001 is taken as the end
  // itself, and 1002 or more looks for the line start where the arrived mail begins.
  if (size < recorded - 1) return std::nullopt;
  if (size <= recorded + 1) return size;
  return ResumePosition(files, mailfileName, recorded);
}

}  // namespace

File* SourceFiles::Get(int file) {
  if (mailfile_) return file == 0 ? mailfile_ : nullptr;
  if (file < 0 || file >= static_cast<int>(names_.size())) return nullptr;
  if (file != openIndex_) {
    open_ = files_->OpenRead(names_[static_cast<size_t>(file)]).file;
    // Remembered even when the open failed, so asking for the same file again does not retry.
    // Every series member shares open_, so a pointer returned earlier refers to the newly opened
    // member after a switch.
    openIndex_ = file;
  }
  return open_.IsOpen() ? &open_ : nullptr;
}

std::optional<std::string> LoadMailfileItems(const DosFiles& files, const RewriteRequest& request,
                                             const std::string& mailfileName, File& mailfile,
                                             SourceContent& content) {
  OpenedFile index = files.OpenRead(request.indexFile);
  if (index.error != dos_error::kNone) return Unreadable(request.indexFile);
  const int64_t indexLength = index.file.Size();
  std::optional<std::string> bytes;
  if (indexLength >= 0) bytes = ReadBytes(index.file, 0, static_cast<size_t>(indexLength));
  if (!bytes) return Unreadable(request.indexFile);
  const std::vector<RewriteItem>& items = request.items;
  // Must come before any record is cut out: the matching count is what lets the loop below compute
  // record offsets from list positions.
  if (IndexRecordCount(static_cast<int64_t>(bytes->size())) != static_cast<int64_t>(items.size()) ||
      !HasIndexLineEnds(*bytes))
    return Changed(request);
  const std::string_view header = std::string_view(*bytes).substr(0, kIndexLineWidth);
  const std::optional<int64_t> recorded = RecordedSize(header);
  if (!recorded || !IsOwnIndex(OwnerOfIndex(files, request.indexFile, request.sourceFile)))
    return Changed(request);
  const int64_t size = mailfile.Size();
  const std::optional<int64_t> indexedEnd = IndexedEnd(files, mailfileName, size, *recorded);
  // A size of -1 with a recorded size of 0 passes the one-byte tolerance, so a negative size is
  // tested separately.
  if (size < 0 || !indexedEnd) return Changed(request);

  int64_t lowest = 0;
  for (size_t i = 0; i < items.size(); ++i) {
    const auto at = static_cast<size_t>(RecordOffset(static_cast<int>(i) + 1));
    const std::string_view lineA = std::string_view(*bytes).substr(at, kIndexLineWidth);
    const std::string_view lineB =
        std::string_view(*bytes).substr(at + kIndexLineBytes, kIndexLineWidth);
    // List offsets count from 1: offset 1 becomes byte 0, and offset 0 becomes -1, which is
    // refused as below lowest.
    const int64_t start = items[i].offset - 1;
    // The index and the list agree, and each item still starts a line in the indexed part.
    if (RecordPosition(lineA) != items[i].offset || start < lowest || start > *indexedEnd ||
        BeginsLine(mailfile, start) != true)
      return Changed(request);
    lowest = start;
    content.items.push_back({0, start, 0, items[i].mark, std::string(lineA), std::string(lineB)});
  }
  // Each item runs up to the start of the next: starts 0, 500 and 1200 give ends 500 and 1200, and
  // the last end is worked out below.
  for (size_t i = 0; i + 1 < content.items.size(); ++i)
    content.items[i].end = content.items[i + 1].start;
  int64_t itemsEnd = *indexedEnd;
  if (!content.items.empty()) {
    SourceItem& last = content.items.back();
    // Items beyond the tables are carried over as they are, like mail that arrived since.
    if (items.size() == static_cast<size_t>(kMaxItems)) {
      const std::optional<int64_t> next =
          ItemAfter(mailfile, request.split, {}, kMaxItems, last.start);
      // With an indexed end of 9000 and a further item at 8000, the last item stops by 8000 and
      // the tail starts there, which sets itemsLeftOut.
      if (next && *next < itemsEnd) itemsEnd = *next;
    }
    const std::optional<int64_t> end = EndBeforeCtrlZ(mailfile, last.start, itemsEnd);
    if (!end) return Unreadable(request.sourceFile);
    last.end = *end;
  }
  // The tail starts at itemsEnd, not at last.end, so bytes cut off the last item at a Ctrl-Z are
  // in neither range.
  content.tailStart = itemsEnd;
  content.itemsLeftOut = itemsEnd < *indexedEnd;
  content.tailEnd = size;
  content.oldIndex = {request.indexFile,
                      RecordsWithMarks(std::string_view(*bytes).substr(kIndexLineBytes), items),
                      std::string(header),
                      {}};
  return std::nullopt;
}

std::optional<std::string> LoadSeriesItems(const DosFiles& files, const RewriteRequest& request,
                                           SourceContent& content) {
  const RewriteSeries& series = request.series;
  if (series.members.size() != request.items.size()) return Unreadable(series.directory);
  for (size_t i = 0; i < series.members.size(); ++i) {
    // Joined without a separator, so the directory has to end with its own.
    const std::string name = series.directory + series.members[i];
    const std::optional<FileStamp> stamp = StampOf(files, name);
    OpenedFile opened = files.OpenRead(name);
    if (!stamp || opened.error != dos_error::kNone) return Unreadable(name);
    const int number = static_cast<int>(i) + 1;
    const std::optional<RangeRecords> record =
        SplitRange(opened.file, 0, stamp->size, SplitType::Series, number, 0);
    const std::optional<int64_t> end = EndBeforeCtrlZ(opened.file, 0, stamp->size);
    // A member must split into exactly one item, because the list holds one mark per member.
    if (!record || record->count != 1 || !end) return Unreadable(name);
    content.items.push_back({static_cast<int>(i), 0, *end, request.items[i].mark,
                             record->records.substr(0, kIndexLineWidth),
                             record->records.substr(kIndexLineBytes, kIndexLineWidth)});
    content.members.push_back(name);
    content.stamps.push_back(*stamp);
  }
  return std::nullopt;
}

}  // namespace tolvar
