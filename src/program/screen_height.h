// The screen height in effect: the terminal's own (kMinScreenRows to kMaxScreenRows), or the
// height chosen (by the configuration, the switch or the settings screen) cut to the rows the
// display shows, so that nothing is drawn below the bottom of a terminal made smaller; the
// chosen height comes back once the display has the rows again.
#pragma once

#include "program/program.h"

namespace tolvar {

// Sets state.ScreenRows to that height, never below kMinScreenRows; a ScreenRows other than
// the one the last fit gave is a new choice. True when it changed, so that the screen must
// be drawn anew.
bool FitScreenRows(Program& program);

}  // namespace tolvar
