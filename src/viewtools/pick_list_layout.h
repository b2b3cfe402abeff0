// The pick list window's pure rules: where it stands on the screen and what its header,
// footer and entry rows show.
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

}  // namespace tolvar
