// The lines of a configuration file applied to the settings.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "state/state.h"

namespace tolvar {

// Applies the lines of a configuration file to the settings, one line at a time. Key lines
// are matched by their first characters, letter case ignored; a line that matches no key,
// and any malformed value, is passed over without a message.
class ConfigurationReader {
 public:
  explicit ConfigurationReader(State& state) : state_(state) {}

  void Apply(std::string_view line);
  // The file has ended: a replacement list still open ends with the pairs it holds.
  void Finish();

 private:
  void ApplyKeyLine(std::string_view line);
  void ApplyListLine(std::string_view line);
  void StartList();
  // Stores the pairs read so far as the replacement list; later lines are key lines again.
  void EndList();

  State& state_;
  bool inList_ = false;
  std::vector<std::pair<std::string, std::string>> pairs_;
};

}  // namespace tolvar
