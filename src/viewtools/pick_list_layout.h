// The pick list window's pure rules: where it stands on the screen, what its header, footer
// and entry rows show, and how its pages and highlight move.
#pragma once

#include <string>
#include <string_view>

namespace tolvar {

// The window's place. `width` counts the two border columns; text starts at left + 1.
struct PickGeometry {
  int top = 0;  // header row
  int left = 1;
  int width = 0;
  int footerRow = 0;  // entries fill the rows between header and footer

  int TextColumn() const { return left + 1; }
  int FirstEntryRow() const { return top + 1; }
  int EntryRows() const { return footerRow - top - 1; }
  // Where the text cursor waits: the footer row, near the window's right border.
  int ParkColumn() const { return width + left - 2; }
};

// The window width a display can hold: a width whose borders do not fit is cut to the
// display width less 2.
int FittedWindowWidth(int width, int displayWidth);

// The header sits `height` rows above the screen's end, kept between row 3 and 14 rows
// above the end; a window that would pass the display's right edge moves to column 1.
// `width` is already fitted.
PickGeometry PickWindowGeometry(int screenRows, int displayWidth, int height, int width, int left);

// "[*]:other / Buffer= " and the list file's name, its end cut to "..." when too wide.
// Names are shown as ShownName shows them.
std::string PickHeaderText(std::string_view listFile, int width);
// The scroll and select hint, its start cut to "..." when too wide.
std::string PickFooterText(int width);
// The part of an entry that fits: its last width - 2 characters.
std::string PickEntryText(std::string_view entry, int width);

// Paging over entries 1..count shown `rows` at a time, and the highlight on the page.
class PickPaging {
 public:
  PickPaging(int count, int rows) : count_(count), rows_(rows) {}

  // Shows the page that starts at the next entry and highlights its first row.
  void StartPage();
  // The page after this one; at the end the last ten entries.
  void PageDown();
  // The page before this one; at the start the first page again.
  void PageUp();
  // Moves the highlight one row; false when it cannot move.
  bool Down();
  bool Up();

  int PageFirst() const { return pageFirst_; }
  int Cursor() const { return cursor_; }
  // The highlighted entry (1-based); past `count` on an empty page.
  int Current() const { return pageFirst_ + cursor_; }
  // Entries on the page: PageFirst() .. PageFirst() + Shown() - 1.
  int Shown() const;

 private:
  int count_;
  int rows_;
  int next_ = 1;  // the entry a new page starts with, at most count_ once a page is shown
  int pageFirst_ = 1;
  int cursor_ = 0;
};

}  // namespace tolvar
