#include "program/program.h"

#include "program/frame.h"

namespace tolvar {

int Program::RunOutside(std::string_view command, const std::vector<std::string>& args,
                        const std::string& workingDirectory, std::string* output) {
  longItemLines.Close();
  // Told here at once: the interpreter's own complaint would show only once the terminal
  // is given back at the end.
  if (!shell.Finds(command)) {
    ErrorBeep();
    ShowBar(*this, state.ScreenRows,
            "\"" + std::string(FirstWord(command)) + "\" not found !  [any key to continue] ");
    console.WaitKey();
    NormalColors();
    return -1;
  }
  console.Suspend();
  int status = shell.Run(command, args, workingDirectory, output);
  console.Resume();
  return status;
}

void Program::RunCommandShell() {
  longItemLines.Close();
  console.Suspend();
  shell.Run("cls");
  shell.Run("echo Type EXIT to return to Tolvar");
  shell.RunInteractive();
  console.Resume();
}

}  // namespace tolvar
