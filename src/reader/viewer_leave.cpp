// Leaving the viewer: the item marks go back into the index, a small index is deleted, and
// the main loop gets the source's directory.
#include <algorithm>

#include "mailfile/index_access.h"
#include "mailfile/index_handling.h"
#include "program/frame.h"
#include "reader/converted_text.h"
#include "reader/viewer.h"

namespace tolvar {

// Marks that a failed flush would lose: an index on the disk may hold other codes than the
// table, and an index never written holds none.
bool Viewer::MarksAtStake() const {
  const auto first = s_.ItemMark.begin() + 1;
  const auto end = first + std::min<ptrdiff_t>(s_.ItemCount, std::ssize(s_.ItemMark) - 1);
  return s_.IndexLoaded || std::any_of(first, end, [](int mark) { return mark != 0; });
}

// The marks could not be written: "y" leaves without them, any other key stays in the
// viewer with the marks kept, to be written when the source is left again.
bool Viewer::LeaveWithoutMarks() {
  program_.ErrorBeep();
  ShowBar(program_, s_.ScreenRows,
          "Marks NOT saved in " + ShortenedName(s_.IndexFile, 22, 19) +
              " ! Leave without them:[y] Stay:[other]");
  const bool leave = console_.WaitKey().IsLetter('y');
  program_.NormalColors();
  if (!leave) {
    ShowStatusLine(program_);
    PlaceCursor();
  }
  return leave;
}

bool Viewer::FlushMarksOnLeaving() {
  const bool indexed = s_.IndexLoaded || !s_.UnwrittenIndex.name.empty();
  if (s_.TypeHtml || s_.ItemCount <= 1 || !indexed) return true;
  if (!FlushMarks(program_) && MarksAtStake() && !LeaveWithoutMarks()) return false;
  s_.IndexLoaded = 0;
  s_.UnwrittenIndex = {};
  DeleteSmallIndex(program_);
  return true;
}

Viewer::Outcome Viewer::LeaveSource(Key) {
  if (s_.TypeHtml == 2 && OfferConvertedText(program_) == ConvertedTextChoice::Stay) {
    PlaceCursor();
    return Outcome::Stay;
  }
  ClearMessageRow(program_);
  if (!FlushMarksOnLeaving()) return Outcome::Stay;
  // Only now that the source is left: a viewer that stays keeps its item as it is.
  s_.SeriesActive = s_.SeriesMode = s_.LongItem = s_.ReplyOpen = 0;
  ShowBusy();
  return Outcome::Leave;
}

Viewer::Outcome Viewer::LeaveForLackOfMemory() {
  if (!FlushMarksOnLeaving()) return Outcome::Stay;
  if (!s_.TypeHtml && s_.IndexLoaded == 1) DeleteSmallIndex(program_);
  s_.IndexState = s_.ListAction = s_.IndexLoaded = 0;
  return Outcome::Leave;
}

Viewer::Outcome Viewer::EndProgram(Key) {
  if (!FlushMarksOnLeaving()) return Outcome::Stay;
  program_.End();
}

}  // namespace tolvar
