#include "viewtools/pick_list_layout.h"

#include <algorithm>

#include "program/frame.h"
#include "text/shown_text.h"

namespace tolvar {
namespace {

constexpr int kBorderColumns = 2;
constexpr int kHighestTop = 3;           // the header never rises above this row
constexpr int kRowsBelowLowestTop = 14;  // nor sinks closer than this to the screen's end
constexpr int kRowsBelowFooter = 3;

constexpr std::string_view kHeaderStart = "[*]:other / Buffer= ";
constexpr std::string_view kFooter = "[PgUp/Dn]:Scroll \x19/\x18 [ENTER]:Select";
constexpr std::string_view kCut = "...";

// Columns a row of `width` columns holds between its borders.
size_t TextRoom(int width) { return static_cast<size_t>(std::max(width - kBorderColumns, 0)); }
// Columns a border row of `width` columns holds besides the cut mark.
size_t KeptBeside(int width) { return static_cast<size_t>(std::max(width - 4, 0)); }

}  // namespace

int FittedWindowWidth(int width, int displayWidth) {
  return width + kBorderColumns > displayWidth ? displayWidth - kBorderColumns : width;
}

PickGeometry PickWindowGeometry(int screenRows, int displayWidth, int height, int width, int left) {
  PickGeometry geometry;
  geometry.top =
      std::max(std::min(screenRows - height, screenRows - kRowsBelowLowestTop), kHighestTop);
  geometry.left = std::max(left, 1);
  if (width + geometry.left + 1 > displayWidth) geometry.left = 1;
  geometry.width = width;
  geometry.footerRow = screenRows - kRowsBelowFooter;
  return geometry;
}

std::string PickHeaderText(std::string_view listFile, int width) {
  std::string text = std::string(kHeaderStart) + ShownName(listFile);
  if (ScreenColumns(text) <= TextRoom(width)) return text;
  return CutScreenText(text, KeptBeside(width)) + std::string(kCut);
}

std::string PickFooterText(int width) {
  return ShortenedName(kFooter, TextRoom(width), KeptBeside(width));
}

std::string PickEntryText(std::string_view entry, int width) {
  const size_t room = TextRoom(width);
  return ScreenTextTail(ShownName(entry), room);
}

}  // namespace tolvar
