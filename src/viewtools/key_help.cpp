/*
 * Prints one help line at a time on the message row until a key either leaves the help or is one
 * the line offers.
 */
#include "viewtools/key_help.h"

#include <algorithm>

#include "program/frame.h"

namespace tolvar {

std::optional<Key> ChooseFromKeyHelp(Program& program, const std::vector<HelpLine>& lines) {
  // An empty list skips the loop, so the modulo never divides by zero.
  for (size_t shown = 0; !lines.empty(); shown = (shown + 1) % lines.size()) {
    const HelpLine& line = lines[shown];
    ClearMessageRow(program);
    program.console.Print(line.text);
    const Key key = program.console.WaitKey();
    if (key == keys::Esc || key == keys::Enter) break;
    if (std::find(line.offered.begin(), line.offered.end(), key) != line.offered.end()) {
      if (!line.keepsColours) program.NormalColors();
      return key;
    }
  }
  program.NormalColors();
  return std::nullopt;
}

}  // namespace tolvar
