// Paging over a list shown a page of rows at a time, with a highlight on the page: the pick
// list window's and the item list's.
#pragma once

namespace tolvar {

// Entries 1..count, `rows` to a page. A page down at the end of the list shows its last
// `lastOnPageDown` entries; a page up goes back a page, at the start to the first one.
class ListPaging {
 public:
  ListPaging(int count, int rows, int lastOnPageDown)
      : count_(count), rows_(rows), lastOnPageDown_(lastOnPageDown) {}

  // Shows the page that starts at the next entry and highlights its first row.
  void StartPage();
  // Shows the page that starts at `first` (kept within 1..count).
  void StartAt(int first);
  void PageDown();
  void PageUp();
  // Moves the highlight one row; false when it cannot move.
  bool Down();
  bool Up();

  int PageFirst() const { return pageFirst_; }
  int Cursor() const { return cursor_; }
  int Rows() const { return rows_; }
  // The highlighted entry (1-based); past `count` on an empty page.
  int Current() const { return pageFirst_ + cursor_; }
  // Entries on the page: PageFirst() .. PageFirst() + Shown() - 1.
  int Shown() const;
  // The highlight is on the page's last row.
  bool OnLastRow() const { return cursor_ + 1 >= rows_; }

 private:
  int count_;
  int rows_;
  int lastOnPageDown_;
  int next_ = 1;  // the entry a new page starts with, at most count_ once a page is shown
  int pageFirst_ = 1;
  int cursor_ = 0;
};

}  // namespace tolvar
