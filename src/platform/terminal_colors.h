// How the 16 DOS colours go out on terminals of different colour depth.
#pragma once

#include <cstdint>
#include <vector>

namespace tolvar {

enum class ColorDepth {
  kNone,   // no colours (vt100): light backgrounds are shown in reverse video
  kEight,  // 8 colours and 64 pairs: bright foregrounds in bold
  kFull,   // 16 colours and 128 pairs or more
};

ColorDepth ChooseColorDepth(bool hasColors, int colors, int colorPairs);

// The curses colour of a DOS colour: 0-7, plus 8 for the bright ones when `bright` is allowed.
short CursesColor(int dosColor, bool bright = false);

// Colour pair and attributes of a cell with these DOS colours.
struct CellLook {
  short pair = 0;
  bool bold = false;
  bool reverse = false;
  bool operator==(const CellLook&) const = default;
};
CellLook LookOf(uint8_t fg, uint8_t bg, ColorDepth depth);

// The pairs a depth uses, in curses colours. With eight colours pair 0 is the terminal's
// default pair: it is black on light grey and is set with assume_default_colors, not here.
struct ColorPair {
  short pair;
  short fg;
  short bg;
};
std::vector<ColorPair> PairsOf(ColorDepth depth);

}  // namespace tolvar
