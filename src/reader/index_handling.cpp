/*
 * Opens a Mailfile by way of its index file, which is loaded, extended, or made anew by a pass
 * over the mail. OpenMailfile runs the steps, and State.IndexState carries the decision between
 * them: the check and the questions to the user set it, and 9 makes both LoadIndex and IndexSource
 * continue an index instead of starting one. The outcome is View, or Leave with the source name
 * cleared.
 */
#include "reader/index_handling.h"

#include <algorithm>

#include "platform/line_reader.h"
#include "reader/index_access.h"
#include "reader/index_format.h"
#include "reader/indexing_pass.h"
#include "text/basic_text.h"
#include "viewtools/frame.h"

namespace tolvar {
namespace {

enum class Step { Index, Leave };

Key Ask(Program& program, const std::string& text) {
  ShowBar(program, program.state.ScreenRows, text);
  return program.console.WaitKey();
}

OpenOutcome LeaveSource(Program& program) {
  State& s = program.state;
  s.IndexState = s.IndexLoaded = s.ListAction = 0;
  s.SourceFile.clear();
  s.FileSpec = s.CurrentDir + "*.*";
  program.NormalColors();
  return OpenOutcome::Leave;
}

// IndexState 2: the file is no index of this Mailfile; it may be replaced.
Step ForeignIndex(Program& program) {
  State& s = program.state;
  s.IndexState = s.IndexLoaded = s.ListAction = 0;
  program.ErrorBeep();
  Ask(program, "File: " + s.IndexFile + " no index of " + s.SourceFile + " ! ");
  for (;;) {
    ShowBar(program, s.ScreenRows, "Delete " + s.IndexFile);
    program.console.PrintAt(s.ScreenRows, 49, "  [Y]es, or [ESC] to exit");
    const Key key = program.console.WaitKey();
    if (key == keys::Esc) return Step::Leave;
    if (key.IsLetter('y')) break;
  }
  ShowBar(program, s.ScreenRows, "Reading and indexing                        ... please wait ...");
  program.files.Remove(s.IndexFile);
  return Step::Index;
}

// IndexState 6: the Mailfile changed since it was indexed.
Step StaleIndex(Program& program) {
  State& s = program.state;
  program.ErrorBeep();
  Ask(program, "IndexFile: " + s.IndexFile + " changed ! (Corrupt?) [any key]");
  const Key key = Ask(program, "Index: " + s.IndexFile + " - UPDATE:[y] Re-Index:[*] Exit:[other]");
  program.NormalColors();
  if (key == Key::Char('*')) {
    s.IndexState = 0;
    return Step::Index;
  }
  if (!key.IsLetter('y')) return Step::Leave;
  // LoadIndex keeps the item tables at 9 and clears them below that. It sets IndexState to 0 when
  // it succeeds, which is why 9 is set again further down for IndexSource.
  s.IndexState = 9;
  LoadIndex(program);
  if (!s.IndexLoaded) {
    s.IndexState = 0;
    return Step::Index;
  }
  s.CurrentItem = s.ItemCount + 1;
  // Item offsets are 1-based and ResumePosition is 0-based, hence the 1 added here; IndexSource
  // takes it off again for the start of the pass.
  s.ItemOffset[s.CurrentItem] = ResumePosition(program.files, s.SourceFile, s.IndexedSize) + 1;
  s.IndexState = 9;
  return Step::Index;
}

std::string IndexHeader(const State& s) {
  if (s.TypeFuzzy) return FuzzyIndexHeader(s.SourceSize, s.SourceFile);
  if (!s.TypeSeries) return NewsMailIndexHeader(s.SourceSize, s.SourceFile);
  const std::string pattern = s.SeriesMode == 1   ? s.SpecRoot + ".*"
                              : s.SeriesMode == 2 ? "*." + s.SpecExt
                                                  : "*.*";
  return SeriesIndexHeader(s.CurrentDir, pattern);
}

void ReportPassLimits(Program& program, const PassOutcome& outcome) {
  if (!outcome.tooManyItems && !outcome.positionTooLarge) return;
  program.ErrorBeep();
  Ask(program, outcome.tooManyItems
                   ? "More than 1024 items: the last one shows the rest of the file  [any key]"
                   : "Mailfile beyond 99,999,999 bytes: read without an index file  [any key]");
  program.NormalColors();
}

// Runs the pass, writing the index when one is named; a new index of a single item is
// not kept.
OpenOutcome IndexSource(Program& program, bool writeIndex) {
  State& s = program.state;
  IndexWriter writer;
  int64_t start = 0;
  if (writeIndex && !s.IndexFile.empty()) {
    // Creating the index under the Mailfile's own name would overwrite the mail, so the file is
    // shown as a single text item and nothing is written.
    if (EqualsNoCase(s.IndexFile, s.SourceFile)) {
      program.ErrorBeep();
      const Key key = Ask(program, "INDEX-file accessed, or other name collision - read as Text: [any key or ESC]");
      program.NormalColors();
      if (key == keys::Esc) return LeaveSource(program);
      s.SetSourceType(State::SourceType::Html);
      s.ItemCount = s.CurrentItem = 1;
      return OpenOutcome::View;
    }
    if (s.JumpMode == 1) s.JumpMode = 2;
    if (s.IndexState == 9) {
      writer.Append(program.files, s.IndexFile);
      start = s.ItemOffset[s.CurrentItem] - 1;
    } else {
      writer.Create(program.files, s.IndexFile);
    }
  }
  const PassOutcome outcome = RunIndexingPass(program, writer, start);
  s.IndexState = 0;
  if (writer.IsOpen()) {
    // The tests before Finish keep an index of one item, or one with positions too large for their
    // columns, from being completed. Discard deletes the file even when it was being extended;
    // after a failed Finish it acts only if the writer is still open.
    if (s.ItemCount < 2 || outcome.positionTooLarge || !writer.Finish(IndexHeader(s)))
      writer.Discard();
    else
      s.IndexLoaded = 1;
  }
  ReportPassLimits(program, outcome);
  s.CurrentItem = 1;
  return OpenOutcome::View;
}

}  // namespace

int64_t ResumePosition(const DosFiles& files, const std::string& source, int64_t recorded) {
  int64_t at = std::max<int64_t>(recorded - 1, 0);  // 0-based offset of byte `recorded`
  if (at == 0) return 0;
  OpenedFile opened = files.OpenRead(source);
  if (opened.error != dos_error::kNone) return at;
  char around[2];
  // With 1000 recorded bytes `at` is 999, and bytes 998 and 999 are read. A line end at 998 means
  // that a line starts at 999. If the two are CR and LF, 999 still belongs to the line end, and
  // reading on from there gives 1000, the first byte added since.
  const int64_t got = opened.file.ReadAt(at - 1, around, 2);
  if (got < 1) return at;
  if (around[0] == '\n' || (around[0] == '\r' && (got < 2 || around[1] != '\n'))) return at;
  // Inside a line (or between its CR and LF): the next line starts after this one's end.
  if (!opened.file.Seek(at)) return at;
  LineReader reader(opened.file);
  std::string_view line;
  reader.NextView(line);
  return reader.Position();
}

void DeleteSmallIndex(Program& program) {
  const State& s = program.state;
  // A minimum of 0 turns this off. With a minimum of 5, an index of 4 items is deleted and one of
  // 5 stays.
  if (s.IndexMinItems > 0 && s.ItemCount < s.IndexMinItems && !s.IndexFile.empty())
    program.files.Remove(s.IndexFile);
}

OpenOutcome OpenMailfile(Program& program) {
  State& s = program.state;
  Step step = Step::Index;
  bool writeIndex = true;
  // IndexState 1 asks for the check. It is cleared first, so a 1 found below can only be the
  // answer of CheckIndex that the index may be loaded.
  if (s.IndexState == 1) {
    s.IndexState = 0;
    CheckIndex(program);
  }
  if (s.IndexState == 2) {
    step = ForeignIndex(program);
  } else if (s.IndexState == 6) {
    step = StaleIndex(program);
  } else if (s.IndexState == 1) {
    s.IndexState = 0;
    LoadIndex(program);
    if (s.IndexLoaded) {
      s.CurrentItem = 1;
      if (s.JumpMode == 1) s.JumpMode = 2;
      return OpenOutcome::View;
    }
    s.IndexState = 0;
    s.ItemOffset[1] = 1;  // the failed load cleared the tables
    // The pass then runs with a closed writer, so the index file that failed to load stays on
    // disk.
    writeIndex = false;
  }
  if (step == Step::Leave) return LeaveSource(program);
  return IndexSource(program, writeIndex);
}

}  // namespace tolvar
