/*
 * Runs the key check when --show-keys is the sole argument, and otherwise the program itself, both
 * through RunOnTerminal.
 */
#include <string>
#include <vector>

#include "start/key_check.h"
#include "start/startup.h"
#include "start/terminal_start.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 1 && args[0] == "--show-keys")
    return tolvar::RunOnTerminal(tolvar::RunKeyCheck);
  return tolvar::RunOnTerminal(
      [&args](tolvar::Console& console) { tolvar::RunTolvarProcess(console, args); });
}
