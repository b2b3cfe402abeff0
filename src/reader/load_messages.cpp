/*
 * Puts the two messages about missing memory on the bottom row, each with the error beep and
 * normal colours set again afterwards; the first returns at once, the second waits for a key.
 */
#include "reader/load_messages.h"

#include "program/frame.h"

namespace tolvar {

void ShowLongFileMessage(Program& program) {
  program.ErrorBeep();
  ShowBar(program, program.state.ScreenRows,
          "Long file: lines will show not-wrapped, maybe cut (to max.80) ...please wait!");
  program.NormalColors();
  program.console.Locate(program.state.ScreenRows, 63);
}

void ReportOutOfMemory(Program& program) {
  program.ErrorBeep(3);
  ClearMessageRow(program);
  program.console.Print(
      "Too little free memory left to run, less than for 100 lines  [any key to DOS]");
  program.console.WaitKey();
  program.NormalColors();
}

}  // namespace tolvar
