#include "program/program.h"

namespace tolvar {

int Program::RunOutside(std::string_view command, const std::vector<std::string>& args,
                        const std::string& workingDirectory) {
  longItemLines.Close();
  console.Suspend();
  int status = shell.Run(command, args, workingDirectory);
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
