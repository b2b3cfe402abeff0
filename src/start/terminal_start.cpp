#include "start/terminal_start.h"

#include <exception>
#include <memory>
#include <string>

#include "platform/terminal_console.h"
#include "state/state.h"

namespace tolvar {
namespace {

// What the terminal lacks when it has fewer than `needed` columns or rows; empty otherwise.
std::string Shortfall(int has, int needed, const char* measure) {
  if (has >= needed) return {};
  return "TOLVAR needs a terminal at least " + std::to_string(needed) + " " + measure +
         "; this one has " + std::to_string(has) + ".";
}

}  // namespace

int RunOnTerminal(const std::function<void(Console&)>& body, std::ostream& errors) {
  std::string error;
  std::unique_ptr<TerminalConsole> console = TerminalConsole::Open(error);
  if (console) {
    error = Shortfall(console->TerminalColumns(), kScreenColumns, "columns wide");
    // The bottom row, where the status line and every prompt go, would lie off the screen.
    if (error.empty()) error = Shortfall(console->Rows(), kMinScreenRows, "rows high");
    if (!error.empty()) console.reset();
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
