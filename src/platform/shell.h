// Runs outside programs through the command interpreter: $COMSPEC -c LINE when COMSPEC is
// set, else /bin/sh -c LINE. Arguments that come from file names or any other data are
// quoted so that each arrives as one argument, exactly as written, and is never run.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/environment.h"

namespace tolvar {

// One shell word that stands for exactly `arg`.
std::string QuoteForShell(std::string_view arg);
// The program a command line starts: its first word.
std::string_view FirstWord(std::string_view command);

class Shell {
 public:
  explicit Shell(Environment env) : env_(std::move(env)) {}

  // The host path of a program on PATH, its name matched whatever its letter case.
  std::optional<std::string> FindOnPath(std::string_view program) const;
  // The program `command` starts is there to run: found as FindOnPath finds it, or "cls".
  bool Finds(std::string_view command) const;

  // Runs `command` followed by the quoted `args`. `command` is trusted text (a fixed program
  // name or the user's configured command line); its first word is looked up on PATH
  // whatever its letter case. Returns the exit status, or -1 when the interpreter could not
  // be started. Standard input, output and error are the terminal's; with `output`, the
  // standard output passes through the program, which keeps its end there
  // (RunInForeground). The interpreter runs in `workingDirectory`, a host path ("": the
  // program's own).
  int Run(std::string_view command, const std::vector<std::string>& args = {},
          const std::string& workingDirectory = {}, std::string* output = nullptr) const;
  // An interactive shell ($SHELL, else /bin/sh) that the user leaves with exit.
  int RunInteractive() const;

 private:
  std::string ResolveFirstWord(std::string_view command) const;
  Environment env_;
};

}  // namespace tolvar
