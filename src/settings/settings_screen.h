// The settings screen: two pages of one-line menus on the bottom row that change display and
// output settings for the current run.
#pragma once

#include "program/program.h"

namespace tolvar {

// Returns with the bottom row cleared in highlight colours; the caller redraws its screen.
void SettingsScreen(Program& program);

}  // namespace tolvar
