/*
 * Translates the DOS colours of a cell into what a terminal can show. ChooseColorDepth sorts the
 * terminal into one of three depths, and LookOf then uses CursesColor where there are colours, or
 * compares Luma values where there are none.
 */
#include "platform/terminal_colors.h"

#include <array>

namespace tolvar {
namespace {

// DOS keeps blue in bit 0 and red in bit 2, curses the other way round, so the two bits swap: blue
// 1 becomes 4, and 6 becomes 3.
constexpr std::array<short, 8> kCursesOfDos = {0, 4, 2, 6, 1, 5, 3, 7};

// Brightness of the standard text palette (CGA), as luma.
int Luma(int dosColor) {
  constexpr std::array<std::array<int, 3>, 16> kRgb = {{
      {0x00, 0x00, 0x00},
      {0x00, 0x00, 0xAA},
      {0x00, 0xAA, 0x00},
      {0x00, 0xAA, 0xAA},
      {0xAA, 0x00, 0x00},
      {0xAA, 0x00, 0xAA},
      {0xAA, 0x55, 0x00},
      {0xAA, 0xAA, 0xAA},
      {0x55, 0x55, 0x55},
      {0x55, 0x55, 0xFF},
      {0x55, 0xFF, 0x55},
      {0x55, 0xFF, 0xFF},
      {0xFF, 0x55, 0x55},
      {0xFF, 0x55, 0xFF},
      {0xFF, 0xFF, 0x55},
      {0xFF, 0xFF, 0xFF},
  }};
  const auto& rgb = kRgb[dosColor & 15];
  // The weights add up to 1000 and are not divided out, since results are only compared with each
  // other; white gives 255000.
  return 299 * rgb[0] + 587 * rgb[1] + 114 * rgb[2];
}

}  // namespace

ColorDepth ChooseColorDepth(bool setsColors, int colors) {
  if (!setsColors) return ColorDepth::kNone;
  if (colors >= 16) return ColorDepth::kFull;
  if (colors >= 8) return ColorDepth::kEight;
  return ColorDepth::kNone;
}

short CursesColor(int dosColor, bool bright) {
  short base = kCursesOfDos[dosColor & 7];
  // DOS colour 12 gives 1 + 8 = 9 when `bright` is allowed, and 1 otherwise.
  return (bright && (dosColor & 8)) ? static_cast<short>(base + 8) : base;
}

CellLook LookOf(uint8_t fg, uint8_t bg, ColorDepth depth) {
  switch (depth) {
    case ColorDepth::kFull:
      // The background is asked for without `bright`, so it stays within 0 to 7.
      return {CursesColor(fg, true), CursesColor(bg), false, false};
    case ColorDepth::kEight:
      return {CursesColor(fg), CursesColor(bg), (fg & 8) != 0, false};
    case ColorDepth::kNone:
      break;
  }
  // Black on light grey compares 170000 with 0 and is reversed; equal brightness is not.
  return {-1, -1, false, Luma(bg & 7) > Luma(fg)};
}

}  // namespace tolvar
