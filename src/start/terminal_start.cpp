#include "start/terminal_start.h"

#include <exception>
#include <memory>
#include <string>

#include "platform/terminal_console.h"
#include "state/state.h"

namespace tolvar {

int RunOnTerminal(const std::function<void(Console&)>& body, std::ostream& errors) {
  std::string error;
  std::unique_ptr<TerminalConsole> console = TerminalConsole::Open(error);
  if (console && console->TerminalColumns() < kScreenColumns) {
    error = "TOLVAR needs a terminal at least " + std::to_string(kScreenColumns) +
            " columns wide; this one has " + std::to_string(console->TerminalColumns()) + ".";
    console.reset();
  } else if (console && console->Rows() < kMinScreenRows) {
    // The bottom row, where the status line and every prompt go, would lie off the screen.
    error = "TOLVAR needs a terminal at least " + std::to_string(kMinScreenRows) +
            " rows high; this one has " + std::to_string(console->Rows()) + ".";
    console.reset();
  }
  if (!console) {
    errors << error << '\n';
    return 1;
  }
  try {
    body(*console);
  } catch (const std::exception& failure) {
    console.reset();
    errors << "TOLVAR: " << failure.what() << '\n';
    return 1;
  } catch (...) {
    console.reset();
    errors << "TOLVAR: stopped by an unexpected error\n";
    return 1;
  }
  return 0;
}

}  // namespace tolvar
