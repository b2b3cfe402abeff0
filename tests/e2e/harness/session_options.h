// How an end-to-end test starts the program: arguments, environment, directory, terminal.
#pragma once

#include <chrono>
#include <string>
#include <utility>
#include <vector>

namespace tolvar::e2e {

// Waits are generous so that a loaded machine does not fail a test; they measure nothing.
inline constexpr std::chrono::milliseconds kWaitTimeout{10000};

struct SessionOptions {
  std::vector<std::string> args;  // after the program name
  // Added to (or replacing in) the test's own environment.
  std::vector<std::pair<std::string, std::string>> environment;
  std::string workingDirectory;  // empty: the test's own
  std::string term = "xterm-256color";
  int rows = 25;
  int columns = 80;
  std::string program = TOLVAR_BINARY;
};

// "NAME=value" entries for the program: the test's environment without what would change the
// terminal's size or type (LINES, COLUMNS, TERM, TMUX), then TERM and the additions.
std::vector<std::string> ProgramEnvironment(const SessionOptions& options, bool withTerm = true);

}  // namespace tolvar::e2e
