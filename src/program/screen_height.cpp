/*
 * Fits ScreenRows to the display while remembering the height chosen.
 */
#include "program/screen_height.h"

#include <algorithm>

namespace tolvar {

bool FitScreenRows(Program& program) {
  State& s = program.state;
  ScreenHeight& height = program.screenHeight;
  // A cut height equals the last fit, so it does not replace the taller choice.
  if (s.ScreenRows != height.fitted) height.chosen = s.ScreenRows;
  const int shown = std::max(program.console.DisplayRows(), kMinScreenRows);
  height.fitted = std::clamp(height.chosen, kMinScreenRows, shown);
  if (height.fitted == s.ScreenRows) return false;
  s.ScreenRows = height.fitted;
  return true;
}

}  // namespace tolvar
