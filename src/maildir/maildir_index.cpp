/*
 * Turns a Maildir's records, removals and join into the text of its index, and the bytes of such
 * an index back into them. Writing builds the records and the trailer as separate texts beside the
 * header. Reading takes the record count from the header, cuts the records out at fixed offsets
 * and goes through the trailer line by line. At the end it builds both texts again from what it
 * read and compares them with the bytes, so a change to how a line is written must be matched in
 * the reading.
 */
#include "maildir/maildir_index.h"

#include <array>

#include "maildir/maildir_names.h"
#include "mailfile/index_format.h"
#include "platform/dos_files.h"
#include "text/basic_text.h"
#include "text/line_words.h"

namespace tolvar {
namespace {

constexpr std::string_view kHeaderStart = "**** Maildir of ";
constexpr std::string_view kHeaderCount = " messages in ";
constexpr std::string_view kRemoveLine = "Remove ";
constexpr std::string_view kJoinLine = "Join";
constexpr std::string_view kLineEnd = "\r\n";

std::string Line(std::string_view text) { return std::string(text) + std::string(kLineEnd); }

// The number written into line B is the record's place in the vector, whatever its stored line
// holds: the third record gets 3. The stored lines themselves stay as they are.
std::string RecordsOf(const MaildirIndex& index) {
  std::string records;
  int number = 0;
  for (const MaildirRecord& record : index.records) {
    records += Line(MovedLineA(record.lineA, 1, record.mark));
    records += Line(MovedLineB(record.lineB, ++number));
  }
  return records;
}

// Each part is written only if the one before it is there: without removals the text ends after
// the names, and a join in such an index is not written. ReadTrailer relies on this order.
std::string TrailerOf(const MaildirIndex& index) {
  std::string trailer;
  for (const MaildirRecord& record : index.records) trailer += Line(EscapedName(record.uniqueName));
  if (index.removals.empty()) return trailer;
  trailer += Line(std::string(kRemoveLine) + std::to_string(index.removals.size()));
  // RemovalIn splits this line at its blanks and wants exactly four words, so the escaped member
  // must not contain a blank.
  for (const MaildirRemoval& removal : index.removals)
    trailer +=
        Line(std::to_string(removal.inode) + " " + std::to_string(removal.size) + " " +
             std::to_string(removal.modifiedNanoseconds) + " " + EscapedName(removal.member));
  if (!index.join) return trailer;
  trailer += Line(kJoinLine);
  for (const std::string& line : JoinRecordLines(*index.join)) trailer += Line(line);
  return trailer;
}

// The lines of a text that ends each of them with CR LF, one at a time.
class Lines {
 public:
  explicit Lines(std::string_view text) : rest_(text) {}
  // Text without a closing CR LF is not handed out and stays in `rest_`: "a\r\nb" gives "a", then
  // none, with AtEnd still false. That is how a line cut short is told from a proper end.
  std::optional<std::string_view> Next() {
    const size_t end = rest_.find(kLineEnd);
    if (end == std::string_view::npos) return std::nullopt;
    const std::string_view line = rest_.substr(0, end);
    rest_.remove_prefix(end + kLineEnd.size());
    return line;
  }
  bool AtEnd() const { return rest_.empty(); }

 private:
  std::string_view rest_;
};

// The number of records a header line announces.
std::optional<size_t> AnnouncedRecords(std::string_view header) {
  // A header "**** Maildir of 12 messages in ..." leaves "12" between the two fixed texts. The
  // first " messages in " counts, so the same words in the directory's name do no harm.
  if (!header.starts_with(kHeaderStart)) return std::nullopt;
  header.remove_prefix(kHeaderStart.size());
  const size_t end = header.find(kHeaderCount);
  if (end == std::string_view::npos) return std::nullopt;
  return NumberIn<size_t>(header.substr(0, end));
}

std::optional<MaildirRemoval> RemovalIn(std::string_view line) {
  const std::vector<std::string_view> words = Words(line);
  if (words.size() != 4) return std::nullopt;
  const std::optional<uint64_t> inode = NumberIn<uint64_t>(words[0]);
  const std::optional<int64_t> size = NumberIn<int64_t>(words[1]);
  const std::optional<int64_t> modified = NumberIn<int64_t>(words[2]);
  std::optional<std::string> member = UnescapedName(words[3]);
  if (!inode || !size || !modified || !member) return std::nullopt;
  return MaildirRemoval{std::move(*member), *inode, *size, *modified};
}

// Takes exactly kJoinRecordLines lines and gives none when they run out sooner. Lines left over
// are for the caller to notice.
std::optional<JoinRecord> JoinIn(Lines& lines) {
  std::array<std::string_view, kJoinRecordLines> read;
  for (std::string_view& line : read) {
    const std::optional<std::string_view> next = lines.Next();
    if (!next) return std::nullopt;
    line = *next;
  }
  return JoinRecordOf(read);
}

// The names, the removals and the join after the records.
bool ReadTrailer(std::string_view trailer, MaildirIndex& index) {
  Lines lines(trailer);
  // The records must already be in the index, as their number says how many lines are names. On
  // failure the index is left half filled, and the caller drops it.
  for (MaildirRecord& record : index.records) {
    const std::optional<std::string_view> line = lines.Next();
    std::optional<std::string> name;
    if (line) name = UnescapedName(*line);
    if (!name) return false;
    record.uniqueName = std::move(*name);
  }
  if (lines.AtEnd()) return true;
  const std::optional<std::string_view> removeLine = lines.Next();
  if (!removeLine || !removeLine->starts_with(kRemoveLine)) return false;
  const std::optional<size_t> count = NumberIn<size_t>(removeLine->substr(kRemoveLine.size()));
  // TrailerOf writes no "Remove" line for an empty list, so a count of 0 cannot come from it.
  if (!count || *count == 0) return false;
  // No room is reserved by the count read: too large a number just fails at the first line that is
  // missing.
  for (size_t i = 0; i < *count; ++i) {
    const std::optional<std::string_view> line = lines.Next();
    std::optional<MaildirRemoval> removal;
    if (line) removal = RemovalIn(*line);
    if (!removal) return false;
    index.removals.push_back(std::move(*removal));
  }
  if (lines.AtEnd()) return true;
  // At the end of the text Next gives none, which also differs from kJoinLine and is refused.
  if (lines.Next() != kJoinLine) return false;
  index.join = JoinIn(lines);
  return index.join && lines.AtEnd();
}

}  // namespace

IndexToWrite MaildirIndexToWrite(const std::string& name, std::string_view directory,
                                 const MaildirIndex& index) {
  IndexToWrite out;
  out.name = name;
  out.header = std::string(kHeaderStart) + std::to_string(index.records.size()) +
               std::string(kHeaderCount) + ShownName(directory);
  out.records = RecordsOf(index);
  out.trailer = TrailerOf(index);
  return out;
}

std::optional<MaildirIndex> ReadMaildirIndex(std::string_view bytes) {
  if (bytes.size() < static_cast<size_t>(kIndexLineBytes) ||
      !HasIndexLineEnds(bytes.substr(0, kIndexLineBytes)))
    return std::nullopt;
  const std::optional<size_t> count = AnnouncedRecords(bytes.substr(0, kIndexLineWidth));
  // The limit is checked before the count is cast to int for IndexLength, so that a huge number in
  // the header cannot be narrowed into a plausible one.
  if (!count || *count > static_cast<size_t>(kMaxItems)) return std::nullopt;
  const auto recordsEnd = static_cast<size_t>(IndexLength(static_cast<int>(*count)));
  if (bytes.size() < recordsEnd) return std::nullopt;
  const std::string_view records = bytes.substr(kIndexLineBytes, recordsEnd - kIndexLineBytes);
  // Whole lines, and no Ctrl+Z, which would end the file for a reader.
  if (!HasIndexLineEnds(records) || records.find('\x1a') != std::string_view::npos)
    return std::nullopt;

  MaildirIndex index;
  for (size_t i = 0; i < *count; ++i) {
    // A line of 80 characters and CR LF takes 82 bytes and a record 164, so for i = 2 line A
    // starts at 328 and line B at 410, counted from the end of the header line.
    const std::string_view lineA = records.substr(i * kIndexRecordBytes, kIndexLineWidth);
    const std::string_view lineB =
        records.substr(i * kIndexRecordBytes + kIndexLineBytes, kIndexLineWidth);
    // The mark's code is the three characters from offset 9 of line A, where MovedLineA has to put
    // it for the comparison below to hold.
    const std::optional<ItemMark> mark = MarkOfCode(lineA.substr(9, 3));
    if (!mark) return std::nullopt;
    // The unique name stays empty here until ReadTrailer fills it in.
    index.records.push_back({std::string(lineA), std::string(lineB), *mark, {}});
  }
  const std::string_view trailer = bytes.substr(recordsEnd);
  if (!ReadTrailer(trailer, index)) return std::nullopt;
  // What reads back must be written as it stands: numbers, positions and names alike.
  if (RecordsOf(index) != records || TrailerOf(index) != trailer) return std::nullopt;
  return index;
}

}  // namespace tolvar
