/*
 * Copies the process environment into a map once, so lookups do not see later changes to the
 * process's own variables.
 */
#include "platform/environment.h"

extern char** environ;

namespace tolvar {

Environment Environment::FromProcess() {
  Environment env;
  for (char** entry = environ; entry && *entry; ++entry) {
    std::string_view text(*entry);
    // Only the first "=" separates, so a value may hold more of them.
    size_t eq = text.find('=');
    if (eq == std::string_view::npos) continue;
    env.Set(std::string(text.substr(0, eq)), std::string(text.substr(eq + 1)));
  }
  return env;
}

std::optional<std::string> Environment::Get(std::string_view name) const {
  auto it = values_.find(name);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

// A variable set to an empty value yields that, not the fallback.
std::string Environment::GetOr(std::string_view name, std::string_view fallback) const {
  auto value = Get(name);
  return value ? *value : std::string(fallback);
}

}  // namespace tolvar
