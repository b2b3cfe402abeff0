// Leaving the viewer: the item marks go back into the index, a small index is deleted, and
// the main loop gets the source's directory.
#include "reader/converted_text.h"
#include "reader/index_access.h"
#include "reader/index_handling.h"
#include "reader/viewer.h"
#include "viewtools/frame.h"
#include "viewtools/path_splitter.h"

namespace tolvar {

void Viewer::FlushMarksOnLeaving() {
  if (s_.TypeHtml || s_.ItemCount <= 1 || !s_.IndexLoaded) return;
  FlushMarks(program_);
  s_.IndexLoaded = 0;
  DeleteSmallIndex(program_);
}

Viewer::Outcome Viewer::LeaveSource() {
  s_.SeriesActive = s_.SeriesMode = s_.LongItem = s_.ReplyOpen = 0;
  if (s_.TypeHtml == 2 && OfferConvertedText(program_) == ConvertedTextChoice::Stay) {
    PlaceCursor();
    return Outcome::Stay;
  }
  ClearMessageRow(program_);
  FlushMarksOnLeaving();
  ShowBusy();
  SplitFileSpec(program_, s_.SourceFile);
  s_.FileSpec = s_.CurrentDir + "*.*";
  s_.SourceFile.clear();
  s_.LongItem = s_.IndexState = s_.IndexLoaded = s_.ListAction = 0;
  return Outcome::Leave;
}

void Viewer::EndProgram() {
  FlushMarksOnLeaving();
  program_.End();
}

}  // namespace tolvar
