/*
 * Turns a Maildir on the disk into the item tables of the open source and keeps its index in step.
 * BeginMaildir sets the directory and puts the type flags aside, OpenMaildir does the reading, and
 * EndMaildir gives the flags back; all three work through State. The order within OpenMaildir
 * matters: the removals of a stopped rewrite are made before the files are listed, the list is
 * then matched to the old records, and the index is kept before the tables are filled. With a
 * damaged index the records are made from the message files and start without marks.
 */
#include "maildir/maildir_opening.h"

#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "maildir/maildir_index.h"
#include "maildir/maildir_members.h"
#include "maildir/maildir_removals.h"
#include "mailfile/index_access.h"
#include "mailfile/index_file_io.h"
#include "mailfile/index_format.h"
#include "mailfile/loaded_index.h"
#include "mailfile/range_records.h"
#include "program/frame.h"
#include "program/long_work.h"
#include "text/basic_text.h"

namespace tolvar {
namespace {

// Far more than an index of MaxItems records and their names takes.
constexpr int64_t kLargestIndex = 64 << 20;

// Waits for a key, as one opening can tell several things in turn and each takes the same row.
void Tell(Program& program, const std::string& message) {
  ShowBar(program, program.state.ScreenRows, message + "  [any key]");
  program.console.WaitKey();
  program.NormalColors();
}

// The index file's bytes; none when there is none. One that cannot be read, or is far too
// large to be an index, reads as damaged.
std::optional<std::string> IndexBytes(const DosFiles& files, const std::string& name) {
  if (!NameExists(files, name)) return std::nullopt;
  OpenedFile opened = files.OpenRead(name);
  // A failed open counts as size -1, so the one range test below catches it together with a
  // negative Size() and a size above 64 MiB.
  const int64_t size = opened.error == dos_error::kNone ? opened.file.Size() : -1;
  if (size < 0 || size > kLargestIndex) return std::string();
  return ReadBytes(opened.file, 0, static_cast<size_t>(size)).value_or(std::string());
}

std::string JoinMessage(JoinState state, const std::string& target) {
  const std::string name = ShortenedName(target, 30, 27);
  switch (state) {
    case JoinState::Undone:
      return "A join into " + name + " was stopped: undone there, no message removed";
    case JoinState::Busy:
      return name + " is locked: a stopped join into it is finished at a later opening";
    case JoinState::Changed:
      return name + " changed after a stopped join into it: no message removed";
    // Done has no text here: FinishStoppedRewrite tells of the removals instead.
    case JoinState::Done:
      break;
  }
  return {};
}

std::string RemovalMessage(const RemovalOutcome& outcome) {
  std::string message = "A stopped rewrite is finished: " + std::to_string(outcome.removed) +
                        " message file(s) removed";
  if (outcome.kept > 0)
    message += ", " + std::to_string(outcome.kept) + " kept (changed meanwhile)";
  // When the folders could not be synced, messages counted as removed are in `left` too, so the
  // two numbers can overlap.
  if (!outcome.left.empty())
    message += ", " + std::to_string(outcome.left.size()) + " still to remove";
  return message;
}

// The removals a stopped rewrite left are made (or its join undone), and said so.
void FinishStoppedRewrite(Program& program, MaildirIndex& index) {
  // Copied first, as CompleteRewrite resets index.join once the join is settled and the message
  // still needs the name.
  const std::string target = index.join ? index.join->target : std::string();
  const Completion completion = CompleteRewrite(program.files, program.state.Maildir, index);
  program.ErrorBeep();
  Tell(program, completion.join == JoinState::Done ? RemovalMessage(completion.removals)
                                                   : JoinMessage(completion.join, target));
}

// The record of a message without one, made from its file as a series member's is.
MaildirRecord MadeRecord(const DosFiles& files, const std::string& name) {
  // A file that cannot be opened, or gives no item, still gets a record, because FillItemTables
  // needs one for each member. The unique name stays empty here; MatchedRecords sets it.
  OpenedFile opened = files.OpenRead(name);
  std::optional<RangeRecords> split;
  if (opened.error == dos_error::kNone)
    split = SplitRange(opened.file, 0, opened.file.Size(), SplitType::Series, 1, 0);
  if (!split || split->count < 1)
    return {RecordLine1(1, ItemMark::None, {}), RecordLine2(1, 0, {}), ItemMark::None, {}};
  // The second line starts at kIndexLineBytes, behind the first line's end; kIndexLineWidth takes
  // each line without its CR LF.
  return {split->records.substr(0, kIndexLineWidth),
          split->records.substr(kIndexLineBytes, kIndexLineWidth),
          ItemMark::None,
          {}};
}

// Each member's record: the index's record of its message, else one made from its file.
std::vector<MaildirRecord> MatchedRecords(Program& program, const std::vector<std::string>& members,
                                          std::vector<MaildirRecord>& indexed) {
  // Several records may carry one unique name, so their positions are queued and handed out once
  // each, in index order. An index of A, B, C against files B, C, D reuses B and C, makes D and
  // drops A.
  std::map<std::string, std::deque<size_t>, std::less<>> byName;
  for (size_t i = 0; i < indexed.size(); ++i) byName[indexed[i].uniqueName].push_back(i);
  // Begun only at the first record to be made, so an opening whose messages are all in the index
  // does without it.
  std::optional<LongWork> work;
  std::vector<MaildirRecord> records;
  records.reserve(members.size());
  for (size_t i = 0; i < members.size(); ++i) {
    const std::string_view unique = MemberUniqueName(members[i]);
    const auto found = byName.find(unique);
    if (found != byName.end() && !found->second.empty()) {
      // The record is moved out of `indexed`; taking its position off the queue keeps the emptied
      // record from being handed out again.
      records.push_back(std::move(indexed[found->second.front()]));
      found->second.pop_front();
    } else {
      // Counted by messages: each is a look at the clock.
      if (!work) work.emplace(program);
      work->Progress(static_cast<int64_t>(i) * LongWork::kBytesBetweenLooks,
                     static_cast<int64_t>(members.size()) * LongWork::kBytesBetweenLooks);
      records.push_back(MadeRecord(program.files, program.state.Maildir + members[i]));
    }
    records.back().uniqueName = std::string(unique);
  }
  return records;
}

// The index as matched goes to the disk when it differs from what is there; a Maildir of
// fewer than two messages keeps none (unless a rewrite is still to be finished).
void KeepIndex(Program& program, const MaildirIndex& index,
               const std::optional<std::string>& onDisk, const std::optional<FileStamp>& stamp) {
  State& s = program.state;
  // Cleared first, so that the path below that keeps no index leaves the flag at 0.
  s.IndexLoaded = 0;
  // A Maildir with one message and two removals left still gets its index, as the next opening
  // learns of them from there.
  if (index.records.size() < 2 && index.removals.empty()) {
    if (onDisk) program.files.Remove(s.IndexFile);
    return;
  }
  IndexToWrite matched = MaildirIndexToWrite(s.IndexFile, s.Maildir, index);
  // Equal bytes spare the write. Either way the disk then holds `matched`, so it can be remembered
  // as the loaded index.
  if ((onDisk && *onDisk == IndexFileBytes(matched)) || WriteIndexFile(program.files, matched)) {
    RememberLoadedIndex(s, matched);
    return;
  }
  // The index stays in memory for a later write, along with the stamp its file had before this
  // opening read it.
  KeepUnwrittenIndex(s, std::move(matched), stamp);
  program.ErrorBeep();
  Tell(program, "IndexFile: " + s.IndexFile + " not written ! (Disk full?)");
}

// Needs at least one member, as front() is taken, at most kMaxItems of them, and a record for
// each. Items count from 1, so slot 0 of SeriesFiles is a filler and item 1 is members[0] with
// records[0].
void FillItemTables(State& s, const std::vector<std::string>& members,
                    const std::vector<MaildirRecord>& records) {
  s.SeriesFiles.assign(1, SeriesMember{});
  for (const std::string& member : members)
    s.SeriesFiles.push_back({FixedField(MemberLeaf(member), 12), member});
  s.SeriesCount = s.ItemCount = static_cast<int>(members.size());
  for (int i = 1; i <= s.ItemCount; ++i) {
    s.ItemOffset[static_cast<size_t>(i)] = 1;
    s.ItemMark[static_cast<size_t>(i)] = records[static_cast<size_t>(i) - 1].mark;
  }
  s.CurrentItem = 1;
  s.SourceFile = s.Maildir + members.front();
}

}  // namespace

void BeginMaildir(State& s, std::string_view name) {
  s.Maildir = MaildirDirectory(name);
  s.SeriesDir = s.Maildir;
  s.SeriesActive = 1;
  s.SeriesMode = SeriesMode::None;
  // Taken before SetSourceType overwrites the flags; EndMaildir puts these back.
  s.TypeBeforeMaildir = SourceTypeFlags::Of(s);
  s.SetSourceType(SourceType::Series);
}

void EndMaildir(State& s) {
  // With no Maildir open, the kept flags could be those of an earlier one, and setting them would
  // overwrite the present ones.
  if (s.Maildir.empty()) return;
  s.TypeBeforeMaildir.SetIn(s);
  s.Maildir.clear();
  s.SeriesActive = s.SeriesCount = 0;
  s.SeriesMode = SeriesMode::None;
  s.SeriesFiles.assign(1, SeriesMember{});
}

OpenOutcome OpenMaildir(Program& program) {
  State& s = program.state;
  s.MailfileSplit = SplitType::Series;  // one item a message file
  s.IndexFile = MaildirIndexFile(s.Maildir);
  // Stamped before the bytes are read, so a change made between the two does not pass as already
  // read.
  const std::optional<FileStamp> stamp = StampOf(program.files, s.IndexFile);
  const std::optional<std::string> onDisk = IndexBytes(program.files, s.IndexFile);
  MaildirIndex index;
  if (onDisk) {
    if (std::optional<MaildirIndex> read = ReadMaildirIndex(*onDisk))
      index = std::move(*read);
    else
      TellIndexDamaged(program);
  }
  // Done before the listing, so that files removed here do not turn up as items. What is still to
  // be done stays in `index` and is handed to KeepIndex.
  if (!index.removals.empty()) FinishStoppedRewrite(program, index);

  std::vector<std::string> members = ListMaildirMembers(program.files, s.Maildir);
  if (members.size() > static_cast<size_t>(kMaxItems)) {
    // The list is in delivery order, so the cut leaves out the latest messages, whose files stay
    // where they are. It also keeps the item tables within their bounds.
    members.resize(static_cast<size_t>(kMaxItems));
    program.ErrorBeep();
    Tell(program, "More than " + std::to_string(kMaxItems) +
                      " messages: the later ones are read once the first are fewer");
  }
  index.records = MatchedRecords(program, members, index.records);
  // Comes before the return for an empty Maildir, so that its old index file goes too.
  KeepIndex(program, index, onDisk, stamp);
  if (members.empty()) {
    Tell(program, "No message in Maildir " + ShortenedName(MaildirName(s.Maildir), 40, 37));
    return OpenOutcome::Leave;
  }
  FillItemTables(s, members, index.records);
  const OpenedFile first = program.files.OpenRead(s.SourceFile);
  // A first message that cannot be opened counts as 0 bytes, and the opening goes on.
  s.SourceSize = first.error == dos_error::kNone ? std::max<int64_t>(first.file.Size(), 0) : 0;
  if (s.JumpMode == JumpMode::ListFirst) s.JumpMode = JumpMode::ListDue;
  return OpenOutcome::View;
}

}  // namespace tolvar
