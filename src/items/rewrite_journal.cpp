/*
 * Writes and reads the small text files from which a stopped rewrite is finished or undone. A
 * journal is made with its first part and later extended by a second, and each part closes with a
 * word of its own that shows it is complete. Reading takes the file's whole lines and checks them
 * by position, so the functions that make the text and those that parse it must keep the same
 * order of lines. The join note is made and read by the same helpers, with two lines only.
 */
#include "items/rewrite_journal.h"

#include <array>
#include <vector>

#include "mailfile/index_file_io.h"
#include "platform/safe_writing.h"
#include "program/path_splitter.h"
#include "text/line_words.h"

namespace tolvar {
namespace {

constexpr std::string_view kJournalStart = "TOLVAR rewrite journal";
constexpr std::string_view kBegun = "begun";
constexpr std::string_view kCommitted = "committed";
constexpr std::string_view kNoteStart = "TOLVAR join note";
constexpr std::string_view kLineEnd = "\r\n";
// More than a journal holds: the names and an index header, escaped.
constexpr size_t kMostBytes = 1 << 16;

std::string Line(std::string_view text) { return std::string(text) + std::string(kLineEnd); }

// The lines of a text that ends each with CR LF; a last line without its end is left out, as
// the part of a write that did not reach the disk.
std::vector<std::string_view> LinesOf(std::string_view text) {
  // The results are views into `text`, so the caller's string must outlive them. "a", "b" and an
  // unended "c" give two lines, a and b.
  std::vector<std::string_view> lines;
  for (size_t end; (end = text.find(kLineEnd)) != std::string_view::npos;) {
    lines.push_back(text.substr(0, end));
    text.remove_prefix(end + kLineEnd.size());
  }
  return lines;
}

template <typename Number>
bool Read(std::string_view word, Number& value) {
  const std::optional<Number> number = NumberIn<Number>(word);
  if (number) value = *number;
  return number.has_value();
}

bool ReadName(std::string_view word, std::string& name) {
  std::optional<std::string> read = UnescapedName(word);
  if (read) name = std::move(*read);
  return read.has_value();
}

// The second part, from its first line; false unless it is whole.
bool ReadCommitted(const std::vector<std::string_view>& lines, size_t at, RewriteJournal& j) {
  // from, old size, new size, the index, join or not, [the join's lines], committed.
  if (lines.size() < at + 6) return false;
  std::string_view indexWord = lines[at + 3];
  if (!Read(lines[at], j.from) || !Read(lines[at + 1], j.oldSize) ||
      !Read(lines[at + 2], j.newSize) || (indexWord != "keep" && indexWord != "go"))
    return false;
  j.indexGoes = indexWord == "go";
  size_t next = at + 5;
  if (lines[at + 4] == "join") {
    if (lines.size() < next + kJoinRecordLines + 1) return false;
    std::array<std::string_view, kJoinRecordLines> joinLines;
    for (size_t i = 0; i < kJoinRecordLines; ++i) joinLines[i] = lines[next + i];
    j.join = JoinRecordOf(joinLines);
    if (!j.join) return false;
    next += kJoinRecordLines;
  } else if (lines[at + 4] != "nojoin") {
    return false;
  }
  // The count must match exactly, so lines after the closing word spoil the part just as missing
  // ones do. Without a join the whole journal has 12 lines.
  return lines.size() == next + 1 && lines[next] == kCommitted;
}

std::optional<std::string> ReadSmallFile(const DosFiles& files, const std::string& name) {
  OpenedFile opened = files.OpenRead(name);
  if (opened.error != dos_error::kNone) return std::nullopt;
  return ReadBytes(opened.file, 0, kMostBytes);
}

// Made afresh (never through a link or over a file there), whole, synced with its directory.
bool WriteNewFile(const DosFiles& files, const std::string& name, const std::string& text) {
  OpenedFile made = files.CreateNew(name);
  if (made.error != dos_error::kNone) return false;
  const bool written = made.file.WriteAll(text) && made.file.Sync();
  // Close comes first in the condition so that it runs even when the write failed; the directory
  // is synced only for a file that was written and closed without error.
  if (made.file.Close() == dos_error::kNone && written && SyncDirectory(files, DirectoryOf(name)))
    return true;
  // A partly written file must not stay: CreateNew makes no file over an existing one, so the
  // remains would block the next attempt.
  files.Remove(name);
  return false;
}

}  // namespace

std::string JournalBegun(const RewriteJournal& journal) {
  return Line(kJournalStart) + Line(EscapedName(journal.mailfile)) +
         Line(EscapedName(journal.index)) + Line(EscapedName(journal.workMailfile)) +
         Line(EscapedName(journal.workIndex)) + Line(kBegun);
}

// The order here is the one ReadCommitted expects, with the closing word last, so that a write cut
// short lacks it.
std::string JournalCommitted(const RewriteJournal& journal) {
  std::string text = Line(std::to_string(journal.from)) + Line(std::to_string(journal.oldSize)) +
                     Line(std::to_string(journal.newSize)) + Line(journal.indexGoes ? "go" : "keep");
  text += Line(journal.join ? "join" : "nojoin");
  if (journal.join)
    for (const std::string& line : JoinRecordLines(*journal.join)) text += Line(line);
  return text + Line(kCommitted);
}

std::optional<RewriteJournal> JournalOf(std::string_view text) {
  const std::vector<std::string_view> lines = LinesOf(text);
  RewriteJournal journal;
  if (lines.size() < 6 || lines[0] != kJournalStart || lines[5] != kBegun ||
      !ReadName(lines[1], journal.mailfile) || !ReadName(lines[2], journal.index) ||
      !ReadName(lines[3], journal.workMailfile) || !ReadName(lines[4], journal.workIndex))
    return std::nullopt;
  // ReadCommitted fills in fields before it knows whether the part is whole. Working on a copy
  // keeps half-read values out of `journal`, which is returned with `committed` false and the
  // second part's fields at their defaults.
  RewriteJournal committed = journal;
  if (lines.size() > 6 && ReadCommitted(lines, 6, committed)) {
    committed.committed = true;
    return committed;
  }
  return journal;
}

std::string JournalNameFor(std::string_view index) { return DirectoryOf(index) + kJournalName; }

// Only the target's directory enters the name, so targets in the same directory share one note
// name, and a second note cannot be made while the first is there.
std::string JoinNoteNameFor(std::string_view target) { return DirectoryOf(target) + kJoinNoteName; }

bool BeginJournal(const DosFiles& files, const std::string& name, const RewriteJournal& journal) {
  return WriteNewFile(files, name, JournalBegun(journal));
}

bool CommitJournal(const DosFiles& files, const std::string& name, const RewriteJournal& journal) {
  OpenedFile opened = files.OpenUpdate(name);
  if (opened.error != dos_error::kNone) return false;
  File& file = opened.file;
  // Appended after the first part, which stays as it was: if the addition is cut short, JournalOf
  // still finds the six opening lines and gives an uncommitted journal.
  const bool written = file.Seek(file.Size()) && file.WriteAll(JournalCommitted(journal)) &&
                       file.Sync();
  return file.Close() == dos_error::kNone && written;
}

bool WriteJoinNote(const DosFiles& files, const std::string& name, const std::string& record) {
  return WriteNewFile(files, name, Line(kNoteStart) + Line(EscapedName(record)));
}

std::optional<RewriteJournal> ReadJournal(const DosFiles& files, const std::string& name) {
  const std::optional<std::string> text = ReadSmallFile(files, name);
  if (!text) return std::nullopt;
  return JournalOf(*text);
}

std::optional<std::string> ReadJoinNote(const DosFiles& files, const std::string& name) {
  const std::optional<std::string> text = ReadSmallFile(files, name);
  if (!text) return std::nullopt;
  const std::vector<std::string_view> lines = LinesOf(*text);
  std::string record;
  // Exactly two ended lines are accepted. A note whose second line lost its CR LF counts as one
  // line and names nothing.
  if (lines.size() != 2 || lines[0] != kNoteStart || !ReadName(lines[1], record))
    return std::nullopt;
  return record;
}

}  // namespace tolvar
