#include "mailfile/marks_on_leaving.h"

#include <algorithm>

#include "mailfile/index_access.h"
#include "program/frame.h"

namespace tolvar {
namespace {

// Marks that a failed flush would lose: an index on the disk may hold other codes than the
// table, and an index never written holds none.
bool MarksAtStake(const State& s) {
  const auto first = s.ItemMark.begin() + 1;
  const auto end = first + std::min<ptrdiff_t>(s.ItemCount, std::ssize(s.ItemMark) - 1);
  return s.IndexLoaded || std::any_of(first, end, [](int mark) { return mark != 0; });
}

}  // namespace

bool FlushMarksBeforeLeaving(Program& program) {
  State& s = program.state;
  if (!s.IndexLoaded && s.UnwrittenIndex.name.empty()) return true;
  if (FlushMarks(program).marksSaved || !MarksAtStake(s)) return true;
  program.ErrorBeep();
  ShowBar(program, s.ScreenRows,
          MessageWithNames("Marks NOT saved in {} ! Leave without them:[y] Stay:[other]",
                           {s.IndexFile}));
  const bool leave = program.console.WaitKey().IsLetter('y');
  program.NormalColors();
  return leave;
}

}  // namespace tolvar
