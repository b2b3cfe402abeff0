// The command lines of the outside programs the output tools start: the editor, the
// decoders and the address command. Every word taken from data or typed by the user is an
// argument of its own, which the shell runner quotes: it reaches the program as written and
// is never run.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "program/program.h"

namespace tolvar {

struct OutsideCommand {
  std::string command;            // trusted: a fixed program name or the configured editor
  std::vector<std::string> args;  // each one argument, exactly as written
  std::string workingDirectory;   // a host path; "": the program's own
};

// Runs a command with the terminal handed over; its exit status, -1 when it could not start.
using OutsideRunner = std::function<int(const OutsideCommand&)>;

// Runs the command through the program's shell on a cleared screen, with the terminal
// handed over; with `output`, the end of its standard output is kept there.
int RunOutsideCommand(Program& program, const OutsideCommand& command,
                      std::string* output = nullptr);

// `editorCommand` (EDIT when it is empty) and the file to edit, a host path.
OutsideCommand EditorCommandLine(std::string_view editorCommand, std::string hostFile);
// GetHook2 with the grabbed address.
OutsideCommand AddressCommandLine(std::string address);

// A file name typed at a prompt: `currentDir` goes in front unless it names a drive or a
// directory itself (holds ":" or "\").
std::string WithCurrentDir(std::string_view typed, std::string_view currentDir);

}  // namespace tolvar
