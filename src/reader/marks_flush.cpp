#include "reader/marks_flush.h"

#include <algorithm>
#include <string>
#include <string_view>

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
  return s.IndexLoaded ||
         std::any_of(first, end, [](ItemMark mark) { return mark != ItemMark::None; });
}

std::string LeaveWithoutMarksQuestion(const State& s, FlushOutcome outcome) {
  constexpr std::string_view kQuestion = " ! Leave without them:[y] Stay:[other]";
  if (outcome == FlushOutcome::Locked)
    return MessageWithNames("Marks NOT saved: {} locked" + std::string(kQuestion), {s.SourceFile});
  return MessageWithNames("Marks NOT saved in {}" + std::string(kQuestion), {s.IndexFile});
}

// The source read anew, the marks set here written into its new index.
FlushedMarks FlushIntoIndexReadAnew(Program& program) {
  if (!ReadSourceAnew(program, program.state.CurrentItem)) return {FlushOutcome::IndexChanged, {}};
  FlushedMarks flushed = FlushMarks(program);
  if (flushed.marks != FlushOutcome::IndexChanged) return flushed;
  // Changed once more meanwhile: the marks wait, as after any flush that did not write them.
  program.ErrorBeep();
  return {FlushOutcome::NotWritten, {}};
}

}  // namespace

FlushedMarks FlushMarksFollowingIndex(Program& program) {
  const FlushedMarks flushed = FlushMarks(program);
  return flushed.marks == FlushOutcome::IndexChanged ? FlushIntoIndexReadAnew(program) : flushed;
}

bool FlushMarksBeforeLeaving(Program& program) {
  State& s = program.state;
  if (!s.IndexLoaded && s.UnwrittenIndex.name.empty()) return true;
  FlushOutcome outcome = FlushMarks(program).marks;
  if (outcome == FlushOutcome::IndexChanged) {
    // Nothing set here is lost by leaving the index as the other program made it.
    if (MarksSetHere(s).empty()) return true;
    outcome = FlushIntoIndexReadAnew(program).marks;
  }
  if (outcome == FlushOutcome::Written || outcome == FlushOutcome::IndexChanged || !MarksAtStake(s))
    return true;
  program.ErrorBeep();
  ShowBar(program, s.ScreenRows, LeaveWithoutMarksQuestion(s, outcome));
  const bool leave = program.console.WaitKey().IsLetter('y');
  program.NormalColors();
  return leave;
}

}  // namespace tolvar
