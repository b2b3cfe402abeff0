// The information screen: what the program is for and which command-line switches it
// takes, shown once at start-up for the help switch.
#pragma once

namespace tolvar {

class Program;

// Shows the screen on rows 1..25 (on a smaller display, what fits above the prompt on its
// last row) and waits for one key: ESC ends the program, any other key clears the screen in
// the normal colours and returns.
void InfoScreen(Program& program);

}  // namespace tolvar
