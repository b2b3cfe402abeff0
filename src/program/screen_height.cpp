/*
 * Refits the screen height to the display, remembering the chosen height between calls.
 */
#include "program/screen_height.h"

#include <algorithm>

namespace tolvar {

bool FitScreenRows(Program& program) {
  State& s = program.state;
  ScreenHeight& height = program.screenHeight;
  // Without this test, a height cut by the last fit would replace the choice it came from.
  if (s.ScreenRows != height.fitted) height.chosen = s.ScreenRows;
  const int shown = std::clamp(program.console.DisplayRows(), kMinScreenRows, kMaxScreenRows);
  // std::clamp needs its low bound not above its high one; shown is already at least
  // kMinScreenRows.
  height.fitted = s.ScreenRowsChosen ? std::clamp(height.chosen, kMinScreenRows, shown) : shown;
  if (height.fitted == s.ScreenRows) return false;
  s.ScreenRows = height.fitted;
  return true;
}

}  // namespace tolvar
