/*
 * Runs the viewer's key loop and draws the item. Run shows the item list or an item, then hands
 * each key to Command until an outcome other than Stay ends the loop. ShowItem checks the index,
 * loads, resets the view and redraws; the drawing methods share top_ and CursorRow, whose sum is
 * the cursor's line.
 */
#include "reader/viewer.h"

#include <algorithm>
#include <string>

#include "mailfile/loaded_index.h"
#include "program/frame.h"
#include "program/screen_height.h"
#include "reader/item_loader.h"
#include "reader/load_messages.h"
#include "reader/reader.h"
#include "reader/shown_line.h"
#include "text/shown_text.h"

namespace tolvar {

Viewer::Viewer(Program& program, const ViewerToolEntries& tools)
    : program_(program), tools_(tools), s_(program.state), console_(program.console) {}

SourceExit Viewer::Run() {
  Outcome outcome =
      s_.JumpMode == JumpMode::ListDue ? ItemList(keys::F6) : ShowItem(s_.CurrentItem);
  while (outcome == Outcome::Stay) {
    // A resize gives no key: the height is fitted and the wait starts again. With a key, the
    // fitting comes first, so the command works with the new row count.
    const std::optional<Key> key = console_.WaitKeyOrResize();
    FollowScreenHeight();
    if (key) outcome = Command(*key);
  }
  return outcome == Outcome::ReadAgain ? SourceExit::ReadAgain : SourceExit::Left;
}

Viewer::Outcome Viewer::ShowItem(int item) {
  // Stepping left from item 1 asks for 0 and gets 1. The inner max keeps the upper bound at 1 when
  // there are no items, as clamp needs.
  s_.CurrentItem = std::clamp(item, 1, std::max(s_.ItemCount, 1));
  // The item is loaded by its position, which another program's index may give another message.
  if (!TakeItemHead(program_, s_.CurrentItem) && !ReadSourceAnew(program_, s_.CurrentItem))
    return Outcome::Leave;
  s_.LongItem = 0;
  // When the user stays after a failed load, drawing goes on below with the item empty.
  if (!Load() && LeaveForLackOfMemory() == Outcome::Leave) return Outcome::Leave;
  FitScreenRows(program_);
  top_ = 0;
  s_.CursorRow = 1;
  Redraw();
  return Outcome::Stay;
}

// The loader says what became of the item; the messages are the viewer's.
bool Viewer::Load() {
  if (LoadItem(program_, [this] { ShowLongFileMessage(program_); }) == LoadResult::Loaded)
    return true;
  ReportOutOfMemory(program_);
  return false;
}

int Viewer::CursorLine() const { return top_ + s_.CursorRow; }

void Viewer::PlaceCursor() {
  program_.NormalColors();
  console_.Locate(s_.CursorRow, 1);
}

void Viewer::DrawRow(int row) {
  const int line = top_ + row;
  const bool marked =
      s_.MarkTop != 0 && (line == s_.MarkTop || (line > s_.MarkTop && line <= s_.MarkEnd));
  marked ? program_.HighlightColors() : program_.NormalColors();
  const std::u32string shown =
      line <= s_.ShownLines ? ShownItemLine(program_, line) : std::u32string();
  console_.PrintAt(row, 1, shown);
  // Blanks up to the display width.
  const size_t columns = ShownColumns(shown);
  const size_t width = static_cast<size_t>(s_.DisplayWidth);
  // Draw does not clear the screen, so the blanks wipe what the row held before: 30 columns shown
  // of 80 leave 50 blanks from column 31.
  if (columns < width)
    console_.PrintAt(row, static_cast<int>(columns) + 1, std::string(width - columns, ' '));
}

void Viewer::Draw() {
  for (int row = 1; row <= s_.TextRows(); ++row) DrawRow(row);
  PlaceCursor();
}

void Viewer::Redraw() {
  program_.NormalColors();
  console_.ClearScreen();
  ShowStatusLine(program_);
  Draw();
}

Viewer::Outcome Viewer::StatusLineAgain() {
  ShowStatusLine(program_);
  PlaceCursor();
  return Outcome::Stay;
}

Viewer::Outcome Viewer::Redrawn() {
  ShowStatusLine(program_);
  Draw();
  return Outcome::Stay;
}

void Viewer::FollowScreenHeight() {
  if (!FitScreenRows(program_)) return;
  // On a smaller screen the cursor would otherwise lie below the text rows.
  s_.CursorRow = std::min(s_.CursorRow, s_.TextRows());
  Redraw();
}

void Viewer::ShowBusy() {
  ClearMessageRow(program_);
  console_.Print("\xFE\xFE\xFE");
  program_.NormalColors();
}

}  // namespace tolvar
