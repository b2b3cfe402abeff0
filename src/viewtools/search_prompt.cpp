#include "viewtools/search_prompt.h"

#include <optional>
#include <string>

#include "program/frame.h"

namespace tolvar {
namespace {

// The text offered before stays for the next search.
bool GiveUp(Program& program, const std::string& offered) {
  program.state.SearchText = offered;
  ShowStatusLine(program);
  return false;
}

}  // namespace

bool ChooseSearchText(Program& program) {
  State& s = program.state;
  Console& console = program.console;
  const std::string offered = s.SearchText;
  for (;;) {
    ClearMessageRow(program);
    if (!s.SearchText.empty()) {
      console.Print("String: \"" + s.SearchText + "\"");
      console.PrintAt(s.ScreenRows, 32, " ...search:[ENTER]  other:[any key]  back:[ESC]");
      const Key key = console.WaitKey();
      if (key == keys::Esc) return GiveUp(program, offered);
      if (key == keys::Enter) break;
      s.SearchText.clear();
    }
    ClearMessageRow(program);
    // ESC on the empty line, or an empty answer, gives up: F7 pressed by mistake asks for
    // nothing.
    const std::optional<std::string> answer = console.ReadAnswer("Enter search string: ");
    if (!answer || answer->empty()) return GiveUp(program, offered);
    s.SearchText = *answer;
  }
  console.PrintAt(s.ScreenRows, 32, std::string(48, ' '));
  console.PrintAt(s.ScreenRows, 60, "...searching");
  return true;
}

void AskSearchText(Program& program) {
  if (!ChooseSearchText(program)) program.state.SearchLine = 0;
}

}  // namespace tolvar
