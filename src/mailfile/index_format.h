// The index file beside a Mailfile: an 80-character header line, then two 80-character
// lines per item, each line ended by CR LF. Pure text rules; no file access here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "state/source_type.h"
#include "state/state_codes.h"

namespace tolvar {

inline constexpr size_t kIndexLineWidth = 80;             // characters on a line
inline constexpr int64_t kIndexLineBytes = 82;            // 80 characters and CR LF
inline constexpr int64_t kIndexRecordBytes = 164;         // two lines per item
inline constexpr int64_t kMaxIndexedPosition = 99999999;  // the 8-digit position field

// 0-based byte offsets in the index file.
inline constexpr int64_t RecordOffset(int item) {
  return kIndexLineBytes + kIndexRecordBytes * (item - 1);
}
inline constexpr int64_t MarkCodeOffset(int item) { return RecordOffset(item) + 9; }
inline constexpr int64_t IndexLength(int items) { return RecordOffset(items + 1); }
// The number of records of an index file of this length; none unless it is 82 + 164 x n.
std::optional<int64_t> IndexRecordCount(int64_t fileLength);

// "-.-", "-d-", "-*-", "-r-" for the marks none, delete, keep and replied.
std::string_view MarkCode(ItemMark mark);
// The mark of a code; none for any other text.
std::optional<ItemMark> MarkOfCode(std::string_view code);

// The header lines an indexing pass remembers of the current item, each whole as read.
struct RememberedHeaders {
  std::string from, to, subject, date, newsgroups;
};

// Record fields, each of its fixed width.
std::string DateField(std::string_view dateLine);    // 11, right-aligned
std::string SenderField(std::string_view fromLine);  // 27
std::string RecipientField(std::string_view toLine, std::string_view newsgroupsLine);  // 27
std::string SubjectField(std::string_view subjectLine);                                // 69

// The 8-digit position field. A position beyond the field is the caller's to refuse; it is
// written as "00000000", which no load accepts, so that it can never point elsewhere.
std::string PositionField(int64_t position);

// The two record lines of an item (80 characters each, without CR LF). Line counts above
// 99999 show as 99999, item numbers above 9999 as 9999, so no field spills into the next.
std::string RecordLine1(int64_t position, ItemMark mark, const RememberedHeaders& headers);
std::string RecordLine2(int item, int64_t lineCount, const RememberedHeaders& headers);

// An item's record lines (80 characters each, without CR LF) for its new place: line A gets
// the new 1-based position and the mark, line B (first cut at its first CR and padded to
// 80) the new number; the other columns stay.
std::string MovedLineA(std::string_view lineA, int64_t position, ItemMark mark);
std::string MovedLineB(std::string_view lineB, int number);

// Header lines (80 characters, without CR LF).
std::string NewsMailIndexHeader(int64_t recordedSize, std::string_view mailfile);
std::string FuzzyIndexHeader(int64_t recordedSize, std::string_view mailfile);
// seriesPattern: SpecRoot + ".*", "*." + SpecExt or "*.*".
std::string SeriesIndexHeader(std::string_view directory, std::string_view seriesPattern);
// The descriptions those headers end with.
std::string NewsMailDescription(std::string_view mailfile);
std::string FuzzyDescription(std::string_view mailfile);
std::string SeriesDescription(std::string_view directory, std::string_view seriesPattern);
// The members of a series: root + ".*", "*." + extension, or "*.*" for all files.
std::string SeriesPattern(SeriesMode seriesMode, std::string_view root, std::string_view extension);

// The first line of the bytes: up to the first CR, LF or Ctrl+Z.
std::string_view FirstLineOf(std::string_view bytes);
// The bytes are whole index lines, each of 80 characters ended by CR LF.
bool HasIndexLineEnds(std::string_view lines);

// The recorded size of a header line: after the "*" and its blanks, up to the next blank.
// None when the line does not begin with "*" (leading blanks removed), has no blank after
// the number, or the number is not a whole number of at most 18 digits.
std::optional<int64_t> RecordedSize(std::string_view headerLine);
// The Mailfile a News/Mail or fuzzy header line names, as it was opened; `cut` when the
// name reaches the end of the 80-character line, so that its end may be missing. None for
// a header that names none.
struct HeaderName {
  std::string_view name;
  bool cut = false;
};
std::optional<HeaderName> HeaderMailfile(std::string_view headerLine);
// The type a header line says the items were split as: "News/Mail in File", "Digest/Mails in
// File" (Mail/fuzzy, or an mbox) or a series header; none for another line.
std::optional<SplitType> IndexedSplitType(std::string_view headerLine);
// The item position in the first 8 columns of record line 1; none when they are not digits.
std::optional<int64_t> RecordPosition(std::string_view line1);

}  // namespace tolvar
