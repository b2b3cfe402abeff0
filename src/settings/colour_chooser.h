// The colour chooser of the settings screen.
#pragma once

#include "program/program.h"

namespace tolvar {

// Steps through the 16 colours for the text, then for the background, on the message row,
// which always shows the colours that become the normal ones; ENTER in the second round takes
// them, I inverts the present colours at once, ESC leaves them as they were.
void ColourChooser(Program& program);

}  // namespace tolvar
