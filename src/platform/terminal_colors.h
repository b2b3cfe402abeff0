// How the 16 DOS colours go out on terminals of different colour depth.
#pragma once

#include <cstdint>

namespace tolvar {

enum class ColorDepth {
  kNone,   // no colours (vt100): light backgrounds are shown in reverse video
  kEight,  // 8 colours: bright foregrounds in bold
  kFull,   // 16 colours or more
};

// The depth of a terminal with `colors` colours (terminfo's count, negative when it has none)
// that can or cannot set the foreground and background colours by number.
ColorDepth ChooseColorDepth(bool setsColors, int colors);

// The terminal colour of a DOS colour: 0-7, plus 8 for the bright ones when `bright` is
// allowed.
short CursesColor(int dosColor, bool bright = false);

// The terminal colours and attributes of a cell with these DOS colours.
struct CellLook {
  short fg = -1;  // terminal colour numbers; -1 where the depth has no colours
  short bg = -1;
  bool bold = false;
  bool reverse = false;
  bool operator==(const CellLook&) const = default;
};
CellLook LookOf(uint8_t fg, uint8_t bg, ColorDepth depth);

}  // namespace tolvar
