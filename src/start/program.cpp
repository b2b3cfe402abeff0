/*
 * Suspends the console while an outside program or shell runs, then resumes it and hands back the
 * status.
 */
#include "start/program.h"

namespace tolvar {

int Program::RunOutside(std::string_view command, const std::vector<std::string>& args) {
  console.Suspend();
  int status = shell.Run(command, args);
  console.Resume();
  return status;
}

int Program::RunInteractiveShell() {
  console.Suspend();
  int status = shell.RunInteractive();
  console.Resume();
  return status;
}

}  // namespace tolvar
