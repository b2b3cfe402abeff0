#include "viewtools/search_prompt.h"

#include "program/frame.h"

namespace tolvar {

bool ChooseSearchText(Program& program) {
  State& s = program.state;
  Console& console = program.console;
  for (;;) {
    ClearMessageRow(program);
    if (!s.SearchText.empty()) {
      console.Print("String: \"" + s.SearchText + "\"");
      console.PrintAt(s.ScreenRows, 32, " ...search:[ENTER]  other:[any key]  back:[ESC]");
      const Key key = console.WaitKey();
      if (key == keys::Esc) {
        ShowStatusLine(program);
        return false;
      }
      if (key == keys::Enter) break;
      s.SearchText.clear();
    }
    ClearMessageRow(program);
    s.SearchText = console.ReadLine("Enter search string: ");
  }
  console.PrintAt(s.ScreenRows, 32, std::string(48, ' '));
  console.PrintAt(s.ScreenRows, 60, "...searching");
  return true;
}

void AskSearchText(Program& program) {
  if (!ChooseSearchText(program)) program.state.SearchLine = 0;
}

}  // namespace tolvar
