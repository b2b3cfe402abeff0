// F6: the item list, and what the viewer does when it returns: show the item chosen, read
// the rewritten Mailfile again, or go back to the directory listing.
#include "mailfile/index_handling.h"
#include "program/frame.h"
#include "reader/reader.h"
#include "reader/viewer.h"

namespace tolvar {

// A text source or a single item has no list; an item list that is due then shows the item.
Viewer::Outcome Viewer::ItemList(Key) {
  if (s_.TypeHtml != TypeHtml::Off || s_.ItemCount <= 1 || !tools_.showItemList) {
    if (s_.JumpMode == JumpMode::ListDue) {
      s_.JumpMode = JumpMode::ListFirst;
      return ShowItem(s_.CurrentItem);
    }
    program_.ErrorBeep();
    return Outcome::Stay;
  }
  const int itemBefore = s_.CurrentItem;
  const int readingsBefore = s_.IndexReadings;
  const AfterRewrite after = tools_.showItemList(program_);
  const Outcome outcome = AfterItemList(after, itemBefore, readingsBefore);
  if (s_.JumpMode == JumpMode::ListDue) s_.JumpMode = JumpMode::ListFirst;
  return outcome;
}

Viewer::Outcome Viewer::AfterItemList(AfterRewrite after, int itemBefore, int readingsBefore) {
  // The Mailfile went with the rewrite, or since: back to its directory. A file that cannot
  // be read is left alone, never deleted.
  if (s_.SourceFile.empty() || !SourceReadable(program_.files, s_)) {
    s_.SourceFile.clear();
    s_.FileSpec = s_.CurrentDir + "*.*";
    return Outcome::Leave;
  }
  if (after != AfterRewrite::Unchanged) {
    s_.IndexLoaded = 0;
    if (after == AfterRewrite::ReadAgain) {
      // The rewrite wrote the new index: it is loaded, not made again.
      s_.IndexState = IndexState::ToLoad;
      return Outcome::ReadAgain;
    }
    DeleteSmallIndex(program_);
    return Outcome::Leave;
  }
  // The list read the source anew: the item shown may be another one's now.
  if (s_.CurrentItem != itemBefore || s_.JumpMode == JumpMode::ListDue ||
      s_.IndexReadings != readingsBefore)
    return ShowItem(s_.CurrentItem);
  Redraw();
  return Outcome::Stay;
}

}  // namespace tolvar
