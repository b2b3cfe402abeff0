/*
 * Builds the lines of an index as text and takes them apart again, keeping no state between calls.
 * The Append helpers each add one column to the caller's string; RecordLine1 and RecordLine2 join
 * them with single blanks, and the Field functions give single columns alone. For reading,
 * RecordedSize takes the number from a header line, and DescriptionOf rests on it to serve
 * HeaderMailfile and IndexedSplitType. Writing and reading share the mark table and the two
 * description texts, so what is written here is recognised later. Text that does not parse gives
 * an empty optional.
 */
#include "mailfile/index_format.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "text/basic_text.h"

namespace tolvar {
namespace {

struct MarkAndCode {
  ItemMark mark;
  std::string_view code;
};
// MarkCode falls back on the first entry, so None has to stay in front. Each code is three
// characters, the width MovedLineA replaces.
constexpr std::array<MarkAndCode, 4> kMarkCodes = {{
    {ItemMark::None, "-.-"},
    {ItemMark::Delete, "-d-"},
    {ItemMark::Keep, "-*-"},
    {ItemMark::Replied, "-r-"},
}};
// Both texts are written into headers and matched at the start of a description. Were one changed,
// existing indexes would no longer show their Mailfile or split type.
constexpr std::string_view kNewsMailDescription = "News/Mail in File ";
constexpr std::string_view kFuzzyDescription = "Digest/Mails in File ";

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A header line without its first `prefixLength` characters (the "From:" and the like).
std::string_view AfterPrefix(std::string_view line, size_t prefixLength) {
  return line.size() > prefixLength ? line.substr(prefixLength) : std::string_view();
}

// Text that is too long keeps its left part. The cut comes first because width - text.size() is
// unsigned and would wrap to a huge count.
void AppendRightAligned(std::string& out, std::string_view text, size_t width) {
  text = text.substr(0, width);
  out.append(width - text.size(), ' ');
  out.append(text);
}

// Pads but never cuts: a value with more digits than the width would push the later columns along,
// so callers limit it beforehand.
void AppendZeroPadded(std::string& out, int64_t value, size_t width) {
  char digits[24];
  const size_t count =
      static_cast<size_t>(std::to_chars(digits, digits + sizeof digits, value).ptr - digits);
  if (count < width) out.append(width - count, '0');
  out.append(digits, count);
}

// Starts at the first digit, which drops the weekday, and keeps 11 characters: "Date: Mon, 12 Jan
// 1998 10:00" gives "12 Jan 1998". With "5 Jan 1998 10:00" the eleventh character is a blank; it
// is trimmed and the field becomes " 5 Jan 1998". A line without a digit gives 11 blanks, so the
// columns behind it keep their place.
void AppendDateField(std::string& out, std::string_view dateLine) {
  constexpr size_t kWidth = 11;
  std::string_view value = Trim(AfterPrefix(dateLine, 5));
  auto digit = std::find_if(value.begin(), value.end(), IsDigit);
  if (digit == value.end()) {
    out.append(kWidth, ' ');
    return;
  }
  value.remove_prefix(static_cast<size_t>(digit - value.begin()));
  AppendRightAligned(out, TrimRight(value.substr(0, kWidth)), kWidth);
}

void AppendRecipientField(std::string& out, std::string_view toLine,
                          std::string_view newsgroupsLine) {
  constexpr size_t kWidth = 27;
  std::string_view recipient = TrimLeft(AfterPrefix(toLine, 4));
  // The To text wins whenever there is some; the newsgroups stand in only when it is blank and
  // their line is not.
  if (!recipient.empty() || newsgroupsLine.empty()) {
    AppendFixedField(out, recipient, kWidth);
    return;
  }
  const size_t start = out.size();
  out += "Newsgr.:";
  AppendFixedField(out, TrimLeft(newsgroupsLine), kWidth - 8);
  out.resize(start + kWidth);
}

void AppendPositionField(std::string& out, int64_t position) {
  if (position < 0 || position > kMaxIndexedPosition) position = 0;
  AppendZeroPadded(out, position, 8);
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
  // A length of 410 gives (410 - 82) / 164 = 2 records. The header alone, 82 bytes, counts as 0
  // records and not as a failure, so callers that need items must test for that themselves.
  if (fileLength < kIndexLineBytes || (fileLength - kIndexLineBytes) % kIndexRecordBytes != 0)
    return std::nullopt;
  return (fileLength - kIndexLineBytes) / kIndexRecordBytes;
}

std::string_view MarkCode(ItemMark mark) {
  for (const MarkAndCode& entry : kMarkCodes)
    if (entry.mark == mark) return entry.code;
  return kMarkCodes[0].code;
}

std::optional<ItemMark> MarkOfCode(std::string_view code) {
  for (const MarkAndCode& entry : kMarkCodes)
    if (entry.code == code) return entry.mark;
  return std::nullopt;
}

std::string DateField(std::string_view dateLine) {
  std::string out;
  AppendDateField(out, dateLine);
  return out;
}

std::string SenderField(std::string_view fromLine) {
  return FixedField(TrimLeft(AfterPrefix(fromLine, 5)), 27);
}

std::string RecipientField(std::string_view toLine, std::string_view newsgroupsLine) {
  std::string out;
  AppendRecipientField(out, toLine, newsgroupsLine);
  return out;
}

std::string SubjectField(std::string_view subjectLine) {
  return FixedField(TrimLeft(AfterPrefix(subjectLine, 8)), 69);
}

std::string PositionField(int64_t position) {
  std::string out;
  AppendPositionField(out, position);
  return out;
}

// Each record line is built in one string: an index is written for every item of a pass.
std::string RecordLine1(int64_t position, ItemMark mark, const RememberedHeaders& headers) {
  // The columns add up to 80: position 8, mark 3, date 11, sender 27, recipient 27 and four
  // blanks. The mark thus starts at offset 9, which MarkCodeOffset and MovedLineA count on.
  std::string line;
  line.reserve(kIndexLineWidth);
  AppendPositionField(line, position);
  line += ' ';
  line += MarkCode(mark);
  line += ' ';
  AppendDateField(line, headers.date);
  line += ' ';
  AppendFixedField(line, TrimLeft(AfterPrefix(headers.from, 5)), 27);
  line += ' ';
  AppendRecipientField(line, headers.to, headers.newsgroups);
  return line;
}

std::string RecordLine2(int item, int64_t lineCount, const RememberedHeaders& headers) {
  // Again 80 characters: number 4, line count 5, subject 69 and two blanks.
  std::string line;
  line.reserve(kIndexLineWidth);
  AppendZeroPadded(line, std::clamp(item, 0, 9999), 4);
  line += ' ';
  char count[8];
  // Without the limit, AppendRightAligned would keep the left digits and show 123456 lines as
  // 12345.
  const int64_t shown = std::clamp<int64_t>(lineCount, 0, 99999);
  const char* end = std::to_chars(count, count + sizeof count, shown).ptr;
  AppendRightAligned(line, std::string_view(count, static_cast<size_t>(end - count)), 5);
  line += ' ';
  AppendFixedField(line, TrimLeft(AfterPrefix(headers.subject, 8)), 69);
  return line;
}

std::string MovedLineA(std::string_view lineA, int64_t position, ItemMark mark) {
  // Brought to full width first, so that the columns replaced below exist even in a short line.
  // Each replacement is as long as what it replaces, so the width stays 80.
  std::string line = FixedField(lineA, kIndexLineWidth);
  line.replace(0, 8, PositionField(position));
  line.replace(9, 3, MarkCode(mark));
  return line;
}

std::string MovedLineB(std::string_view lineB, int number) {
  std::string line = FixedField(lineB.substr(0, lineB.find('\r')), kIndexLineWidth);
  std::string digits;
  AppendZeroPadded(digits, std::clamp(number, 0, 9999), 4);
  line.replace(0, 4, digits);
  return line;
}

std::string NewsMailDescription(std::string_view mailfile) {
  return std::string(kNewsMailDescription) + std::string(mailfile);
}

std::string FuzzyDescription(std::string_view mailfile) {
  return std::string(kFuzzyDescription) + std::string(mailfile);
}

std::string SeriesDescription(std::string_view directory, std::string_view seriesPattern) {
  return "Mail files in Dir " + std::string(directory) + " - all: " + std::string(seriesPattern);
}

std::string SeriesPattern(SeriesMode seriesMode, std::string_view root,
                          std::string_view extension) {
  if (seriesMode == SeriesMode::SameRoot) return std::string(root) + ".*";
  if (seriesMode == SeriesMode::SameExtension) return "*." + std::string(extension);
  return "*.*";
}

std::string NewsMailIndexHeader(int64_t recordedSize, std::string_view mailfile) {
  // No blank is added between number and description, yet RecordedSize reads up to one, so the
  // text from PrintedNumber has to end with it.
  return FixedField("*" + PrintedNumber(recordedSize) + NewsMailDescription(mailfile),
                    kIndexLineWidth);
}

std::string FuzzyIndexHeader(int64_t recordedSize, std::string_view mailfile) {
  return FixedField("*" + PrintedNumber(recordedSize) + FuzzyDescription(mailfile),
                    kIndexLineWidth);
}

std::string SeriesIndexHeader(std::string_view directory, std::string_view seriesPattern) {
  // The four stars keep this line apart from the other headers: behind the first, RecordedSize
  // finds "***", which is no number, and so gives none.
  return FixedField("**** " + SeriesDescription(directory, seriesPattern), kIndexLineWidth);
}

std::string_view FirstLineOf(std::string_view bytes) {
  return bytes.substr(0, bytes.find_first_of("\r\n\x1a"));
}

bool HasIndexLineEnds(std::string_view lines) {
  const auto lineBytes = static_cast<size_t>(kIndexLineBytes);
  // Empty text passes, as it holds no line that could fail.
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
  const size_t blank = rest.find(' ');
  if (blank == std::string_view::npos) return std::nullopt;
  return WholeNumber(rest.substr(0, blank));
}

// What follows the recorded size of a header line; none without a recorded size.
std::optional<std::string_view> DescriptionOf(std::string_view headerLine) {
  if (!RecordedSize(headerLine)) return std::nullopt;
  // The recorded size found above proves that the star and a blank after the number are there, so
  // neither substr can start beyond the text. The result points into the caller's header line and
  // must not outlive it.
  std::string_view rest = TrimLeft(TrimLeft(headerLine).substr(1));
  return rest.substr(rest.find(' ') + 1);
}

std::optional<HeaderName> HeaderMailfile(std::string_view headerLine) {
  const std::optional<std::string_view> rest = DescriptionOf(headerLine);
  if (!rest) return std::nullopt;
  for (std::string_view description : {kNewsMailDescription, kFuzzyDescription}) {
    if (!rest->starts_with(description)) continue;
    const std::string_view name = TrimRight(rest->substr(description.size()));
    if (name.empty()) return std::nullopt;
    // A full line without a blank at its end counts as cut, even if the name just fits, for the
    // two cases look the same. Behind "*5120 News/Mail in File ", 24 characters, 56 columns are
    // left: a name of 55 is whole, one of 56 or more counts as cut.
    return HeaderName{name, headerLine.size() >= kIndexLineWidth && headerLine.back() != ' '};
  }
  return std::nullopt;
}

std::optional<SplitType> IndexedSplitType(std::string_view headerLine) {
  // Tested before the descriptions, because DescriptionOf needs a recorded size and a series
  // header has none.
  if (TrimLeft(headerLine).starts_with("****")) return SplitType::Series;
  const std::optional<std::string_view> description = DescriptionOf(headerLine);
  if (description && description->starts_with(kNewsMailDescription)) return SplitType::NewsMail;
  if (description && description->starts_with(kFuzzyDescription)) return SplitType::Fuzzy;
  return std::nullopt;
}

std::optional<int64_t> RecordPosition(std::string_view line1) {
  // A shorter text could still be all digits and would pass for a smaller position. A full field
  // such as "00004097" gives 4097.
  if (line1.size() < 8) return std::nullopt;
  return WholeNumber(line1.substr(0, 8));
}

}  // namespace tolvar
