#include "settings/header_menu_line.h"

#include "program/frame.h"
#include "settings/settings_screen.h"

namespace tolvar {
namespace {

const char* OnOff(int flag) { return flag ? "ON" : "OFF"; }

void ShowMenu(Program& program) {
  const State& s = program.state;
  Console& console = program.console;
  const int row = s.ScreenRows;
  ClearMessageRow(program);
  console.Print("[F1]:Header: ");
  console.PrintAt(row, 15, OnOff(s.ShowHeader != ShowHeader::Summary));
  console.PrintAt(row, 20, "[F2]:File Type: " + s.FileTypeName);
  console.PrintAt(row, 49, std::string("[F3]:Wrap: ") + OnOff(s.WrapLines));
  console.PrintAt(row, 65, "[F8]:Settings ");
}

// The menu writes the series' name as the status line does not.
void ChangeSourceType(State& s) {
  const SourceType next = NextSourceType(SourceTypeOf(s));
  s.SetSourceType(next);
  s.FileTypeName = next == SourceType::Series ? "File SERIES" : SourceTypeName(next);
}

}  // namespace

void HeaderMenuLine(Program& program) {
  State& s = program.state;
  for (;;) {
    ShowMenu(program);
    const Key key = program.console.WaitKey();
    if (key == keys::Esc || key == keys::Enter) break;
    if (key == keys::F1)
      s.ShowHeader = s.ShowHeader != ShowHeader::Summary ? ShowHeader::Summary : ShowHeader::All;
    else if (key == keys::F2)
      ChangeSourceType(s);
    else if (key == keys::F3)
      s.WrapLines = s.WrapLines ? 0 : 1;
    else if (key == keys::F8)
      SettingsScreen(program);
  }
  program.NormalColors();
}

}  // namespace tolvar
