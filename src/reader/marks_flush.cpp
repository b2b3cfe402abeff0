#include "reader/marks_flush.h"

#include <algorithm>
#include <string>

#include "mailfile/carried_marks.h"
#include "program/frame.h"
#include "reader/reader.h"

namespace tolvar {
namespace {

// Marks that a failed flush would lose: an index on the disk may hold other codes than the
// table, and an index never written holds none.
bool MarksAtStake(const State& s) {
  const auto first = s.ItemMark.begin() + 1;
  const auto end = first + std::min<ptrdiff_t>(s.ItemCount, std::ssize(s.ItemMark) - 1);
  return s.IndexLoaded || std::any_of(first, end, [](int mark) { return mark != 0; });
}

std::string WhyNotSaved(const Program& program, FlushOutcome outcome) {
  const State& s = program.state;
  if (outcome == FlushOutcome::Locked)
    return "Marks NOT saved: " + ShortenedName(s.SourceFile, 22, 19) + " locked";
  return "Marks NOT saved in " + ShortenedName(s.IndexFile, 22, 19);
}

// The source read anew, the marks set here written into its new index.
FlushOutcome FlushIntoIndexReadAnew(Program& program) {
  if (!ReadSourceAnew(program, program.state.CurrentItem)) return FlushOutcome::IndexChanged;
  const FlushOutcome outcome = FlushMarks(program);
  if (outcome != FlushOutcome::IndexChanged) return outcome;
  // Changed once more meanwhile: the marks wait, as after any flush that did not write them.
  program.ErrorBeep();
  return FlushOutcome::NotWritten;
}

}  // namespace

FlushOutcome FlushMarksFollowingIndex(Program& program) {
  const FlushOutcome outcome = FlushMarks(program);
  return outcome == FlushOutcome::IndexChanged ? FlushIntoIndexReadAnew(program) : outcome;
}

bool FlushMarksBeforeLeaving(Program& program) {
  State& s = program.state;
  if (!s.IndexLoaded && s.UnwrittenIndex.name.empty()) return true;
  FlushOutcome outcome = FlushMarks(program);
  if (outcome == FlushOutcome::IndexChanged) {
    // Nothing set here is lost by leaving the index as the other program made it.
    if (MarksSetHere(s).empty()) return true;
    outcome = FlushIntoIndexReadAnew(program);
  }
  if (outcome == FlushOutcome::Written || outcome == FlushOutcome::IndexChanged || !MarksAtStake(s))
    return true;
  program.ErrorBeep();
  ShowBar(program, s.ScreenRows,
          WhyNotSaved(program, outcome) + " ! Leave without them:[y] Stay:[other]");
  const bool leave = program.console.WaitKey().IsLetter('y');
  program.NormalColors();
  return leave;
}

}  // namespace tolvar
