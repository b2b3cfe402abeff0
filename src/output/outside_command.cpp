/*
 * Builds the command lines for outside programs, with the file or address as a separate argument,
 * and runs them on a cleared screen.
 */
#include "output/outside_command.h"

namespace tolvar {

int RunOutsideCommand(Program& program, const OutsideCommand& command, std::string* output) {
  program.NormalColors();
  program.console.ClearScreen();
  return program.RunOutside(command.command, command.args, command.workingDirectory, output);
}

OutsideCommand EditorCommandLine(std::string_view editorCommand, std::string hostFile) {
  return {editorCommand.empty() ? "EDIT" : std::string(editorCommand), {std::move(hostFile)}, {}};
}

OutsideCommand AddressCommandLine(std::string address) {
  return {"GetHook2", {std::move(address)}, {}};
}

std::string WithCurrentDir(std::string_view typed, std::string_view currentDir) {
  if (typed.find_first_of(":\\") != std::string_view::npos) return std::string(typed);
  // Joined without a separator, so currentDir must end in "\": "C:\MAIL\" and "A.TXT" give
  // "C:\MAIL\A.TXT".
  return std::string(currentDir) + std::string(typed);
}

}  // namespace tolvar
