// The process environment as the program reads it, so that tests can hand in their own.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace tolvar {

class Environment {
 public:
  Environment() = default;
  static Environment FromProcess();

  std::optional<std::string> Get(std::string_view name) const;
  std::string GetOr(std::string_view name, std::string_view fallback) const;
  void Set(std::string name, std::string value) { values_[std::move(name)] = std::move(value); }
  void Unset(const std::string& name) { values_.erase(name); }
  const std::map<std::string, std::string, std::less<>>& All() const { return values_; }

 private:
  std::map<std::string, std::string, std::less<>> values_;
};

}  // namespace tolvar
