// Leaving the viewer: the item marks go back into the index and a small index is deleted;
// the reader then hands the main loop the source's directory.
#include "mailfile/index_handling.h"
#include "program/frame.h"
#include "reader/converted_text.h"
#include "reader/marks_flush.h"
#include "reader/viewer.h"

namespace tolvar {

bool Viewer::FlushMarksOnLeaving() {
  const bool indexed = s_.IndexLoaded || !s_.UnwrittenIndex.name.empty();
  if (s_.TypeHtml != TypeHtml::Off || s_.ItemCount <= 1 || !indexed) return true;
  if (!FlushMarksBeforeLeaving(program_)) {
    ShowStatusLine(program_);
    PlaceCursor();
    return false;
  }
  s_.IndexLoaded = 0;
  s_.UnwrittenIndex = {};
  DeleteSmallIndex(program_);
  return true;
}

Viewer::Outcome Viewer::LeaveSource(Key) {
  if (s_.TypeHtml == TypeHtml::Converted &&
      OfferConvertedText(program_) == ConvertedTextChoice::Stay) {
    PlaceCursor();
    return Outcome::Stay;
  }
  ClearMessageRow(program_);
  if (!FlushMarksOnLeaving()) return Outcome::Stay;
  // Only now that the source is left: a viewer that stays keeps its reply as it is.
  s_.ReplyOpen = 0;
  ShowBusy();
  return Outcome::Leave;
}

Viewer::Outcome Viewer::LeaveForLackOfMemory() {
  if (!FlushMarksOnLeaving()) return Outcome::Stay;
  if (s_.TypeHtml == TypeHtml::Off && s_.IndexLoaded == 1) DeleteSmallIndex(program_);
  return Outcome::Leave;
}

Viewer::Outcome Viewer::EndProgram(Key) {
  if (!FlushMarksOnLeaving()) return Outcome::Stay;
  program_.End();
}

}  // namespace tolvar
