#include "mailfile/index_handling.h"

#include <algorithm>
#include <optional>
#include <string>

#include "mailfile/index_access.h"
#include "mailfile/index_format.h"
#include "mailfile/indexing_pass.h"
#include "mailfile/loaded_index.h"
#include "mailfile/mailfile_form.h"
#include "program/frame.h"
#include "text/basic_text.h"

namespace tolvar {
namespace {

enum class Step { Index, Leave };

Key Ask(Program& program, const std::string& text) {
  ShowBar(program, program.state.ScreenRows, text);
  return program.console.WaitKey();
}

void ShowIndexing(Program& program) {
  ShowBar(program, program.state.ScreenRows,
          "Reading and indexing                        ... please wait ...");
}

OpenOutcome LeaveSource(Program& program) {
  program.NormalColors();
  return OpenOutcome::Leave;
}

// The file is no index of this Mailfile; it may be replaced.
Step ForeignIndex(Program& program) {
  State& s = program.state;
  s.IndexState = IndexState::None;
  s.IndexLoaded = 0;
  program.ErrorBeep();
  Ask(program, "File: " + s.IndexFile + " no index of " + s.SourceFile + " ! ");
  for (;;) {
    ShowBar(program, s.ScreenRows, "Delete " + s.IndexFile);
    program.console.PrintAt(s.ScreenRows, 49, "  [Y]es, or [ESC] to exit");
    const Key key = program.console.WaitKey();
    if (key == keys::Esc) return Step::Leave;
    if (key.IsLetter('y')) break;
  }
  ShowIndexing(program);
  program.files.Remove(s.IndexFile);
  return Step::Index;
}

// The Mailfile changed since it was indexed.
Step StaleIndex(Program& program) {
  State& s = program.state;
  program.ErrorBeep();
  Ask(program, "IndexFile: " + s.IndexFile + " changed ! (Corrupt?) [any key]");
  const Key key = Ask(program, "Index: " + s.IndexFile + " - UPDATE:[y] Re-Index:[*] Exit:[other]");
  program.NormalColors();
  if (key == Key::Char('*')) {
    s.IndexState = IndexState::None;
    return Step::Index;
  }
  if (!key.IsLetter('y')) return Step::Leave;
  s.IndexState = IndexState::Extending;
  const std::optional<int64_t> resume = LoadIndex(program);
  if (!s.IndexLoaded || !resume) {
    TellIndexDamaged(program);
    s.IndexState = IndexState::None;
    return Step::Index;
  }
  s.CurrentItem = s.ItemCount + 1;
  s.ItemOffset[s.CurrentItem] = *resume + 1;
  s.IndexState = IndexState::Extending;
  return Step::Index;
}

// The header names the type the items were split as, which an update splits the new mail as.
std::string IndexHeader(const State& s) {
  switch (s.MailfileSplit) {
    case SplitType::Fuzzy:
    case SplitType::Mbox:
      return FuzzyIndexHeader(s.SourceSize, s.SourceFile);
    case SplitType::NewsMail:
      return NewsMailIndexHeader(s.SourceSize, s.SourceFile);
    case SplitType::Series:
      break;
  }
  return SeriesIndexHeader(s.CurrentDir, SeriesPattern(s.SeriesMode, s.SpecRoot, s.SpecExt));
}

void ReportPassLimits(Program& program, const PassOutcome& outcome) {
  if (!outcome.tooManyItems && !outcome.positionTooLarge) return;
  program.ErrorBeep();
  Ask(program, outcome.tooManyItems
                   ? std::string(kItemsLeftOut) + "  [any key]"
                   : "Mailfile beyond 99,999,999 bytes: read without an index file  [any key]");
  program.NormalColors();
}

// Writes the index the pass built; one of a single item is not kept. A failure is told, and
// the index kept for the next flush of the marks, to replace what the name held before the
// pass and nothing that another program wrote meanwhile.
void FinishIndex(Program& program, IndexWriter& writer, const PassOutcome& outcome,
                 const std::optional<FileStamp>& before) {
  State& s = program.state;
  s.IndexLoaded = 0;
  if (s.ItemCount < 2 || outcome.positionTooLarge) {
    writer.Discard();
    return;
  }
  if (writer.Finish(IndexHeader(s))) {
    RememberLoadedIndex(s, writer.Written());
    return;
  }
  KeepUnwrittenIndex(s, writer.Unwritten(), before);
  program.ErrorBeep();
  Ask(program, "IndexFile: " + s.IndexFile + " not written ! (Disk full?) [any key]");
  program.NormalColors();
}

// Runs the pass, writing the index when one is named.
OpenOutcome IndexSource(Program& program, File& source) {
  State& s = program.state;
  IndexWriter writer;
  const std::optional<FileStamp> before = StampOf(program.files, s.IndexFile);
  int64_t start = 0;
  if (!s.IndexFile.empty()) {
    if (EqualsNoCase(s.IndexFile, s.SourceFile)) {
      program.ErrorBeep();
      const Key key = Ask(
          program, "INDEX-file accessed, or other name collision - read as Text: [any key or ESC]");
      program.NormalColors();
      if (key == keys::Esc) return LeaveSource(program);
      s.SetSourceType(SourceType::Html);
      s.ItemCount = s.CurrentItem = 1;
      return OpenOutcome::View;
    }
    if (s.JumpMode == JumpMode::ListFirst) s.JumpMode = JumpMode::ListDue;
    if (s.IndexState == IndexState::Extending &&
        writer.Append(program.files, s.IndexFile, s.CurrentItem - 1)) {
      start = s.ItemOffset[s.CurrentItem] - 1;
    } else {
      // An extension whose old records can no longer be read indexes the whole file.
      writer.Create(program.files, s.IndexFile);
      s.CurrentItem = 1;
      s.ItemOffset[1] = 1;
    }
  }
  const PassOutcome outcome = RunIndexingPass(program, writer, source, start);
  // The index accounts for every item it holds: mail delivered while the pass ran was read
  // into it, so its recorded size reaches as far (a rewrite would else find items beyond it).
  if (!outcome.tooManyItems && !s.SeriesActive)
    s.SourceSize = std::max(s.SourceSize, outcome.readTo);
  // Found again from the last item: an update may have started after the first left out.
  if (outcome.tooManyItems) s.ItemsEnd = FirstItemLeftOut(program, source);
  s.IndexState = IndexState::None;
  if (writer.IsOpen()) FinishIndex(program, writer, outcome, before);
  ReportPassLimits(program, outcome);
  s.CurrentItem = 1;
  return OpenOutcome::View;
}

}  // namespace

void TellIndexDamaged(Program& program) {
  program.ErrorBeep();
  Ask(program, "IndexFile: " + program.state.IndexFile + " damaged ! Re-Indexing [any key]");
  ShowIndexing(program);
  program.NormalColors();
}

void DeleteSmallIndex(Program& program) {
  const State& s = program.state;
  // A Maildir's index may hold the files a rewrite has still to remove.
  if (!s.Maildir.empty()) return;
  if (s.IndexMinItems > 0 && s.ItemCount < s.IndexMinItems && !s.IndexFile.empty())
    program.files.Remove(s.IndexFile);
}

OpenOutcome OpenMailfile(Program& program, File& source) {
  State& s = program.state;
  Step step = Step::Index;
  s.MailfileSplit = SplitTypeOfFile(source, SplitTypeInForce(s));
  if (s.IndexState == IndexState::ToLoad) {
    s.IndexState = IndexState::None;
    CheckIndex(program, source);
  }
  if (s.IndexState == IndexState::Foreign) {
    step = ForeignIndex(program);
  } else if (s.IndexState == IndexState::Stale) {
    step = StaleIndex(program);
  } else if (s.IndexState == IndexState::ToLoad) {
    s.IndexState = IndexState::None;
    LoadIndex(program);
    if (s.IndexLoaded) {
      // An index cut at the limit says so each time, as the pass that made it did.
      if (s.ItemCount == kMaxItems) s.ItemsEnd = FirstItemLeftOut(program, source);
      if (s.ItemsEnd > 0) ReportPassLimits(program, {.tooManyItems = true});
      s.CurrentItem = 1;
      if (s.JumpMode == JumpMode::ListFirst) s.JumpMode = JumpMode::ListDue;
      return OpenOutcome::View;
    }
    TellIndexDamaged(program);
    s.IndexState = IndexState::None;
  }
  if (step == Step::Leave) return LeaveSource(program);
  return IndexSource(program, source);
}

}  // namespace tolvar
