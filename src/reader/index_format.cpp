/*
 * Turns the items of a Mailfile into the fixed-width text lines of an index file and parses such
 * lines back. Positions, marks and header fields go through the field functions, which bring each
 * to its width, and the two record functions join them into a pair of lines for an item. The
 * reading functions return none or false for text that does not fit. No state is kept between
 * calls.
 */
#include "reader/index_format.h"

#include <algorithm>
#include <array>

#include "text/basic_text.h"

namespace tolvar {
namespace {

constexpr size_t kIndexLineWidth = 80;
// A mark's number is its place in this table, while the index file holds the code itself ("-*-" is
// mark 2), so a changed order gives the codes in existing index files other numbers.
constexpr std::array<std::string_view, 4> kMarkCodes = {"-.-", "-d-", "-*-", "-r-"};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A header line without its first `prefixLength` characters (the "From:" and the like).
std::string_view AfterPrefix(std::string_view line, size_t prefixLength) {
  return line.size() > prefixLength ? line.substr(prefixLength) : std::string_view();
}

std::string RightAligned(std::string_view text, size_t width) {
  text = text.substr(0, width);
  return std::string(width - text.size(), ' ') + std::string(text);
}

std::string ZeroPadded(int64_t value, size_t width) {
  std::string digits = std::to_string(value);
  return std::string(width > digits.size() ? width - digits.size() : 0, '0') + digits;
}

// Digits only, 1 to 18 of them, so that the value always fits.
std::optional<int64_t> WholeNumber(std::string_view text) {
  if (text.empty() || text.size() > 18 || !std::all_of(text.begin(), text.end(), IsDigit))
    return std::nullopt;
  int64_t value = 0;
  for (char c : text) value = value * 10 + (c - '0');
  return value;
}

}  // namespace

std::optional<int64_t> IndexRecordCount(int64_t fileLength) {
  // The header line alone gives 0 records, not none, so a caller that needs items must test for
  // that too.
  if (fileLength < kIndexLineBytes || (fileLength - kIndexLineBytes) % kIndexRecordBytes != 0)
    return std::nullopt;
  return (fileLength - kIndexLineBytes) / kIndexRecordBytes;
}

std::string_view MarkCode(int mark) {
  return mark >= 0 && mark < static_cast<int>(kMarkCodes.size()) ? kMarkCodes[mark] : kMarkCodes[0];
}

std::optional<int> MarkOfCode(std::string_view code) {
  auto found = std::find(kMarkCodes.begin(), kMarkCodes.end(), code);
  if (found == kMarkCodes.end()) return std::nullopt;
  return static_cast<int>(found - kMarkCodes.begin());
}

std::string DateField(std::string_view dateLine) {
  constexpr size_t kWidth = 11;
  std::string_view value = Trim(AfterPrefix(dateLine, 5));
  // Starting at the first digit drops a weekday in front. Eleven characters hold a two-digit day,
  // a three-letter month and a four-digit year; a one-digit day leaves ten after the trim, and the
  // alignment puts a blank in front so that the years stay in one column.
  auto digit = std::find_if(value.begin(), value.end(), IsDigit);
  if (digit == value.end()) return std::string(kWidth, ' ');
  value.remove_prefix(static_cast<size_t>(digit - value.begin()));
  return RightAligned(TrimRight(value.substr(0, kWidth)), kWidth);
}

std::string SenderField(std::string_view fromLine) {
  return FixedField(TrimLeft(AfterPrefix(fromLine, 5)), 27);
}

std::string RecipientField(std::string_view toLine, std::string_view newsgroupsLine) {
  std::string_view recipient = TrimLeft(AfterPrefix(toLine, 4));
  if (recipient.empty() && !newsgroupsLine.empty())
    return FixedField("Newsgr.:" + std::string(TrimLeft(newsgroupsLine)), 27);
  return FixedField(recipient, 27);
}

std::string SubjectField(std::string_view subjectLine) {
  return FixedField(TrimLeft(AfterPrefix(subjectLine, 8)), 69);
}

std::string PositionField(int64_t position) {
  // A position that does not fit its columns is written as 0, which LoadIndex refuses because it
  // accepts none below 1.
  if (position < 0 || position > kMaxIndexedPosition) position = 0;
  return ZeroPadded(position, 8);
}

// The widths fill the line: 8 + 1 + 3 + 1 + 11 + 1 + 27 + 1 + 27 = 80. LoadIndex reads the
// position at column 0 and the mark code at column 9 by place, so a width changed here must be
// changed there.
std::string RecordLine1(int64_t position, int mark, const RememberedHeaders& headers) {
  return PositionField(position) + " " + std::string(MarkCode(mark)) + " " +
         DateField(headers.date) + " " + SenderField(headers.from) + " " +
         RecipientField(headers.to, headers.newsgroups);
}

std::string RecordLine2(int item, int64_t lineCount, const RememberedHeaders& headers) {
  const int64_t shownCount = std::clamp<int64_t>(lineCount, 0, 99999);
  return ZeroPadded(std::clamp(item, 0, 9999), 4) + " " +
         RightAligned(std::to_string(shownCount), 5) + " " + SubjectField(headers.subject);
}

std::string NewsMailIndexHeader(int64_t recordedSize, std::string_view mailfile) {
  return FixedField(
      "*" + PrintedNumber(recordedSize) + "News/Mail in File " + std::string(mailfile),
      kIndexLineWidth);
}

std::string FuzzyIndexHeader(int64_t recordedSize, std::string_view mailfile) {
  return FixedField(
      "*" + PrintedNumber(recordedSize) + "Digest/Mails in File " + std::string(mailfile),
      kIndexLineWidth);
}

std::string SeriesIndexHeader(std::string_view directory, std::string_view seriesPattern) {
  return FixedField(
      "**** Mail files in Dir " + std::string(directory) + " - all: " + std::string(seriesPattern),
      kIndexLineWidth);
}

std::string_view FirstLineOf(std::string_view bytes) {
  return bytes.substr(0, bytes.find_first_of("\r\n\x1a"));
}

bool HasIndexLineEnds(std::string_view lines) {
  const auto lineBytes = static_cast<size_t>(kIndexLineBytes);
  // Empty input passes, so the caller has to check the length itself.
  if (lines.size() % lineBytes != 0) return false;
  for (size_t end = lineBytes; end <= lines.size(); end += lineBytes) {
    if (lines.substr(end - 2, 2) != "\r\n") return false;
  }
  return true;
}

std::optional<int64_t> RecordedSize(std::string_view headerLine) {
  std::string_view rest = TrimLeft(headerLine);
  if (rest.empty() || rest.front() != '*') return std::nullopt;
  rest = TrimLeft(rest.substr(1));
  // The number must end at a blank. A series header gives no size: after its first star the text
  // up to the blank is "***", which is no number.
  const size_t blank = rest.find(' ');
  if (blank == std::string_view::npos) return std::nullopt;
  return WholeNumber(rest.substr(0, blank));
}

std::optional<int64_t> RecordPosition(std::string_view line1) {
  if (line1.size() < 8) return std::nullopt;
  return WholeNumber(line1.substr(0, 8));
}

}  // namespace tolvar
