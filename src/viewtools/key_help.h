// A screen's key help on the bottom row: its lines one at a time, each offering some of the
// screen's keys; a key offered by the line shown is handed back, to be carried out as if it
// had been typed.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "program/program.h"

namespace tolvar {

struct HelpLine {
  std::string_view text;
  std::vector<Key> offered;
  // A key chosen on this line leaves the colours as they are instead of the normal ones.
  bool keepsColours = false;
};

// ESC or ENTER leave without a key; any other key that the line shown does not offer shows
// the next line, round and round.
std::optional<Key> ChooseFromKeyHelp(Program& program, const std::vector<HelpLine>& lines);

}  // namespace tolvar
