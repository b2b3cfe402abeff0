/*
 * Splits a mailfile, or the members of a series one after another, into items, filling the item
 * tables and adding a record for each to the index writer if it is open. Lines go from a
 * LineReader into an ItemSplitter, which calls back into Record, and the limits that were hit come
 * back in PassOutcome. ItemAfter runs the same splitter without touching tables or index, and
 * FirstItemLeftOut uses it to look beyond the last item in the tables. File offsets here count
 * from 0, item positions from 1.
 */
#include "mailfile/indexing_pass.h"

#include <algorithm>
#include <optional>

#include "mailfile/index_format.h"
#include "mailfile/item_splitter.h"
#include "platform/line_reader.h"
#include "program/frame.h"
#include "program/long_work.h"

namespace tolvar {
namespace {

// The separator question, asked during the pass: keys typed before it do not answer it, and
// the pass goes on with its message shown. True to cut this mail's digest parts there.
bool AskSeparator(Program& program) {
  Console& console = program.console;
  const int bottom = program.state.ScreenRows;
  program.ErrorBeep();
  ShowBar(program, bottom,
          "Found mail separator defined in TOLVAR.USR: use for this mailfile ? ==> [Y]es");
  console.FlushKeys();
  // Any key other than the letter y counts as no.
  const bool use = console.WaitKey().IsLetter('y');
  ShowBar(
      program, bottom,
      use ? "... reading & indexing (including DIGEST)..." : "... continue reading & indexing ...");
  console.PrintAt(bottom, 59, "... please wait ...");
  program.NormalColors();
  console.Refresh();
  return use;
}

// The bytes of all series members, which progress counts against.
int64_t SeriesBytes(const Program& program) {
  const State& s = program.state;
  int64_t total = 0;
  for (int member = 1; member <= s.SeriesCount; ++member) {
    OpenedFile opened = program.files.OpenRead(s.SeriesDir + s.SeriesFiles[member].name);
    // A member that cannot be opened adds nothing, in step with ReadLines, which skips it.
    if (opened.error == dos_error::kNone) total += std::max<int64_t>(opened.file.Size(), 0);
  }
  return total;
}

// Good for one Run: outcome_ and readBefore_ build up and are not reset.
class Pass {
 public:
  Pass(Program& program, IndexWriter& writer, File& source)
      : program_(program), s_(program.state), writer_(writer), source_(source), work_(program) {}

  PassOutcome Run(int64_t start) {
    ItemSplitter::Hooks hooks;
    hooks.useSeparator = [this] { return AskSeparator(program_); };
    hooks.itemDone = [this](const SplitItem& item, const RememberedHeaders& headers) {
      Record(item, headers);
    };
    const int first = s_.CurrentItem;
    // Numbering goes on from CurrentItem, whose position must already stand in ItemOffset.
    ItemSplitter splitter(s_.MailfileSplit, s_.FuzzySeparator, hooks, first, s_.ItemOffset[first]);
    if (s_.TypeSeries) {
      total_ = SeriesBytes(program_);
      for (int member = 1; member <= s_.SeriesCount && !outcome_.tooManyItems; ++member) {
        s_.SourceFile = s_.SeriesDir + s_.SeriesFiles[member].name;
        OpenedFile opened = program_.files.OpenRead(s_.SourceFile);
        ReadLines(opened.file, splitter, 0);
        splitter.EndOfFile();
      }
    } else {
      ReadLines(source_, splitter, start);
      splitter.EndOfFile();
    }
    s_.FuzzySeparator = splitter.Separator();
    // The splitter's number is one past the last item: 8 gives 7 items. The count stays at least 1
    // even when nothing was found.
    s_.ItemCount = std::clamp(splitter.CurrentItem() - 1, 1, kMaxItems);
    s_.CurrentItem = 1;
    return outcome_;
  }

 private:
  // Progress counts the bytes of the series members read before this file.
  void ReadLines(File& file, ItemSplitter& splitter, int64_t start) {
    if (!file.IsOpen() || !file.Seek(start)) return;
    const int64_t size = std::max<int64_t>(file.Size(), 0);
    if (!s_.TypeSeries) total_ = size;
    LineReader reader(file);
    // Record sets the flag from inside ReadLine, so it is tested before each further line.
    while (!outcome_.tooManyItems && splitter.ReadLine(reader))
      work_.Progress(readBefore_ + reader.Position(), total_);
    outcome_.readTo = reader.Position();
    // With members of 1000 and 500 bytes, byte 200 of the second shows as 1200 of 1500.
    readBefore_ += size;
  }

  void Record(const SplitItem& item, const RememberedHeaders& headers) {
    // The item beyond the limit is not stored; the flag ends the reading.
    if (item.number > kMaxItems) {
      outcome_.tooManyItems = true;
      return;
    }
    s_.ItemOffset[item.number] = item.position;
    s_.ItemCutAtSeparator[item.number] = item.cutAtSeparator;
    // Once set this stays set: later items still enter the tables, but no more records are added.
    if (item.position > kMaxIndexedPosition) outcome_.positionTooLarge = true;
    if (writer_.IsOpen() && !outcome_.positionTooLarge)
      writer_.Add(RecordLine1(item.position, ItemMark::None, headers),
                  RecordLine2(item.number, item.lineCount, headers));
  }

  Program& program_;
  State& s_;
  IndexWriter& writer_;
  File& source_;
  PassOutcome outcome_;
  LongWork work_;
  int64_t total_ = 0;       // bytes the pass reads in all
  int64_t readBefore_ = 0;  // bytes of the series members already read
};

}  // namespace

// Returns the 0-based start of the item following `item`, which itself starts at `start`; none if
// there is none, for a series, or when the seek fails.
std::optional<int64_t> ItemAfter(File& file, SplitType type, const std::string& separator, int item,
                                 int64_t start) {
  if (type == SplitType::Series || !file.Seek(start)) return std::nullopt;
  std::optional<int64_t> next;
  ItemSplitter::Hooks hooks;
  hooks.useSeparator = [] { return false; };
  hooks.itemDone = [&next, item](const SplitItem& done, const RememberedHeaders&) {
    // `item` itself is reported too and is passed over. Position 151 gives 150.
    if (done.number > item && !next) next = done.position - 1;
  };
  ItemSplitter splitter(type, separator, hooks, item, start + 1);
  LineReader reader(file);
  while (!next && splitter.ReadLine(reader)) {
  }
  // The following item may be the last one, reported only at the end of the file.
  if (!next) splitter.EndOfFile();
  return next;
}

// The result is a 1-based position; 0 means that no further item was found or that the search
// could not be made.
int64_t FirstItemLeftOut(const Program& program, File& source) {
  const State& s = program.state;
  const int last = s.ItemCount;
  if (last < 1 || last >= static_cast<int>(s.ItemOffset.size())) return 0;
  const int64_t start = s.ItemOffset[static_cast<size_t>(last)] - 1;
  if (!source.IsOpen() || start < 0) return 0;
  const std::optional<int64_t> next =
      ItemAfter(source, s.MailfileSplit, s.FuzzySeparator, last, start);
  return next ? *next + 1 : 0;
}

PassOutcome RunIndexingPass(Program& program, IndexWriter& writer, File& source, int64_t start) {
  return Pass(program, writer, source).Run(start);
}

}  // namespace tolvar
