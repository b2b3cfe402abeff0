// The program object: the shared state and the platform services every screen works with.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/charsets.h"
#include "platform/console.h"
#include "platform/devices.h"
#include "platform/dos_files.h"
#include "platform/positioned_line_reader.h"
#include "platform/shell.h"
#include "state/state.h"

namespace tolvar {

// Thrown by any screen that ends the program; the outermost loop catches it.
struct ProgramEnd {};

// The screen height last chosen, and what FitScreenRows (program/screen_height.h) made of it
// for the display; 0 before the first fit.
struct ScreenHeight {
  int chosen = 0;
  int fitted = 0;
};

class Program {
 public:
  Program(Console& consoleIn, DosFiles& filesIn, Shell& shellIn, Devices& devicesIn)
      : console(consoleIn), files(filesIn), shell(shellIn), devices(devicesIn) {}

  State state;
  // The memory the item tables may use: TOLVAR_MEMORY bytes, else 64 MiB.
  int64_t freeMemory = int64_t{64} << 20;
  Console& console;
  DosFiles& files;
  Shell& shell;
  Devices& devices;
  // The file of the item shown in long mode, kept open while the viewer shows it; closed
  // before an outside program runs. Reading a line fills its buffer, hence mutable.
  mutable PositionedLineReader longItemLines;
  ScreenHeight screenHeight;
  // The charsets items declare, each opened once.
  Charsets charsets;

  // Normal text is (ForeColor, BackColor); highlight swaps the two.
  void NormalColors() { console.SetColor(state.ForeColor, state.BackColor); }
  void HighlightColors() { console.SetColor(state.BackColor, state.ForeColor); }

  // 800 Hz for a refusal or failure, 400 Hz for a completed action, a toggle or a question.
  void ErrorBeep(int ticks = 2) { console.Beep(800, ticks); }
  void ConfirmBeep() { console.Beep(400, 2); }

  [[noreturn]] void End() { throw ProgramEnd{}; }

  // Runs an outside program with the terminal handed over, in `workingDirectory` (a host
  // path; "": the program's own); see Shell::Run. A file kept open is closed first, so that
  // what the program changes is read afresh. A program that is not there is told on the
  // bottom row ("HOOK2" not found), until a key is pressed, and gives -1. With `output`, the
  // end of what it wrote to its standard output is kept there.
  int RunOutside(std::string_view command, const std::vector<std::string>& args = {},
                 const std::string& workingDirectory = {}, std::string* output = nullptr);
  // The command shell: the screen cleared, a hint, and an interactive shell until the user
  // leaves it with exit.
  void RunCommandShell();
};

}  // namespace tolvar
