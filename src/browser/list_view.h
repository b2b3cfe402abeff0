// The browser's cursor over the listing: entries run down columns of `height` rows, and
// `columns` columns are shown from entry `first` on (a multiple of the height). Above entry
// 0 lies the directory line.
#pragma once

namespace tolvar {

class ListView {
 public:
  ListView() = default;
  ListView(int count, int height, int columns);

  int Index() const { return index_; }
  int First() const { return first_; }
  int Height() const { return height_; }
  int Columns() const { return columns_; }
  bool OnDirectoryLine() const { return onDirectoryLine_; }
  // Entries from First() up to, not including, this are shown.
  int ShownEnd() const;
  bool IsShown(int index) const { return index >= first_ && index < ShownEnd(); }
  // Screen row and column (1-based) of a shown entry.
  int RowOf(int index) const { return 4 + (index - first_) % height_; }
  int ColumnOf(int index) const { return 27 * ((index - first_) / height_) + 1; }

  // Each move returns true when the view scrolled by a column.
  bool Down();     // next entry
  bool Forward();  // Right, PgDn: one column on
  bool Up();       // previous entry; above 0 the directory line
  bool Back();     // Left, PgUp: one column back; above 0 the directory line
  void Home();     // top row of the current column
  void End();      // bottom row of the current column, when an entry is there
  // Cursor on entry 0, then `moves` Down moves, as a full redraw does.
  void Replay(int moves);

 private:
  bool ScrollForward();
  bool ScrollBack();
  int count_ = 1;
  int height_ = 1;
  int columns_ = 1;
  int index_ = 0;
  int first_ = 0;
  bool onDirectoryLine_ = false;
};

}  // namespace tolvar
