/*
 * Builds the program's environment from the test's own, leaving out each name the options set, so
 * that no name appears with both its old and its new value.
 */
#include "e2e/harness/session_options.h"

#include <string_view>

extern char** environ;

namespace tolvar::e2e {
namespace {

std::string_view NameOf(std::string_view entry) { return entry.substr(0, entry.find('=')); }

bool Overridden(std::string_view name, const SessionOptions& options) {
  // Dropped even when the options do not name them; a test can still set LINES through its
  // additions.
  if (name == "LINES" || name == "COLUMNS" || name == "TERM" || name == "TMUX" ||
      name == "TMUX_PANE")
    return true;
  for (const auto& [added, value] : options.environment)
    if (added == name) return true;
  return false;
}

}  // namespace

std::vector<std::string> ProgramEnvironment(const SessionOptions& options, bool withTerm) {
  std::vector<std::string> result;
  for (char** entry = environ; *entry != nullptr; ++entry)
    if (!Overridden(NameOf(*entry), options)) result.emplace_back(*entry);
  // Left out for tmux, which sets TERM in its panes.
  if (withTerm) result.push_back("TERM=" + options.term);
  for (const auto& [name, value] : options.environment) result.push_back(name + "=" + value);
  return result;
}

}  // namespace tolvar::e2e
