/*
 * Turns a rewrite's journal into lines of text and back, and puts it on the disk in three appended
 * parts: begun, committed, done. Each part closes with its own word, so the reader can tell how
 * far a stopped rewrite came. JournalOf is the one parser: ReadJournal and the test for a cut
 * first part both rest on it. The parts have to be written in that order, since they are read by
 * line position.
 */
#include "rewrite/rewrite_journal.h"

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
constexpr std::string_view kDone = "done";
// More than a journal holds: the names and an index header, escaped.
constexpr size_t kMostBytes = 1 << 16;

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
  // Skips the three numbers, the index word and the join word. With `at` 6 and no join, `next` is
  // 11: a committed journal has 12 lines, a done one 13.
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
  if (lines.size() < next + 1 || lines[next] != kCommitted) return false;
  // Only a single done line may follow the committed word; anything else there makes the whole
  // second part count as unread.
  j.done = lines.size() == next + 2 && lines[next + 1] == kDone;
  return lines.size() == next + 1 || j.done;
}

}  // namespace

std::string JournalBegun(const RewriteJournal& journal) {
  return CrLfLine(kJournalStart) + CrLfLine(EscapedName(journal.mailfile)) +
         CrLfLine(EscapedName(journal.index)) + CrLfLine(EscapedName(journal.workMailfile)) +
         CrLfLine(EscapedName(journal.workIndex)) + CrLfLine(kBegun);
}

// The order is the one ReadCommitted expects. The committed word goes last, so an append that
// stopped before it reads as begun only, and the rewrite is undone.
std::string JournalCommitted(const RewriteJournal& journal) {
  std::string text =
      CrLfLine(std::to_string(journal.from)) + CrLfLine(std::to_string(journal.oldSize)) +
      CrLfLine(std::to_string(journal.newSize)) + CrLfLine(journal.indexGoes ? "go" : "keep");
  text += CrLfLine(journal.join ? "join" : "nojoin");
  if (journal.join)
    for (const std::string& line : JoinRecordLines(*journal.join)) text += CrLfLine(line);
  return text + CrLfLine(kCommitted);
}

std::string JournalDone() { return CrLfLine(kDone); }

// Empty text counts as cut, being a prefix of the start line. Text that begins otherwise does not,
// so a foreign file under the journal's name is not taken for one.
bool IsCutFirstPart(std::string_view text) {
  const std::string whole = CrLfLine(kJournalStart);
  return text.size() < whole.size() ? std::string_view(whole).starts_with(text)
                                    : text.starts_with(whole) && !JournalOf(text);
}

std::optional<RewriteJournal> JournalOf(std::string_view text) {
  const std::vector<std::string_view> lines = CrLfLines(text);
  RewriteJournal journal;
  if (lines.size() < 6 || lines[0] != kJournalStart || lines[5] != kBegun ||
      !ReadName(lines[1], journal.mailfile) || !ReadName(lines[2], journal.index) ||
      !ReadName(lines[3], journal.workMailfile) || !ReadName(lines[4], journal.workIndex))
    return std::nullopt;
  // Read into a copy: a second part that fails halfway has already set some fields, and these must
  // not show in the begun journal returned below.
  RewriteJournal committed = journal;
  if (lines.size() > 6 && ReadCommitted(lines, 6, committed)) {
    committed.committed = true;
    return committed;
  }
  return journal;
}

std::string JournalNameFor(std::string_view index) { return DirectoryOf(index) + kJournalName; }

bool BeginJournal(const DosFiles& files, const std::string& name, const RewriteJournal& journal) {
  return WriteNewFile(files, name, JournalBegun(journal));
}

// A later part after the parts before, synced.
bool AppendPart(const DosFiles& files, const std::string& name, const std::string& part) {
  OpenedFile opened = files.OpenUpdate(name);
  if (opened.error != dos_error::kNone) return false;
  File& file = opened.file;
  const bool written = file.Seek(file.Size()) && file.WriteAll(part) && file.Sync();
  // Close comes first in the condition so that it runs after a failed write too, and its own error
  // also fails the part.
  return file.Close() == dos_error::kNone && written;
}

bool CommitJournal(const DosFiles& files, const std::string& name, const RewriteJournal& journal) {
  return AppendPart(files, name, JournalCommitted(journal));
}

// Needed before the records are removed: once the work Mailfile is gone, a repeated FinishRewrite
// could not open it, and only this mark sends it straight to the removal.
bool MarkJournalDone(const DosFiles& files, const std::string& name) {
  return AppendPart(files, name, JournalDone());
}

// None means either an unreadable file or text that is no journal; FinishRewrite checks whether
// the name exists to tell a removed journal from a failure.
std::optional<RewriteJournal> ReadJournal(const DosFiles& files, const std::string& name) {
  const std::optional<std::string> text = ReadStart(files, name, kMostBytes);
  if (!text) return std::nullopt;
  return JournalOf(*text);
}

bool IsCutJournal(const DosFiles& files, const std::string& name) {
  const std::optional<std::string> text = ReadStart(files, name, kMostBytes);
  return text && IsCutFirstPart(*text);
}

}  // namespace tolvar
