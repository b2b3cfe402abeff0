#include "viewtools/key_help.h"

#include <array>
#include <vector>

#include "program/frame.h"

namespace tolvar {
namespace {

struct HelpLine {
  std::string_view text;
  std::vector<Key> accepted;
};

const std::array<HelpLine, 4>& HelpLines() {
  using namespace keys;
  static const std::array<HelpLine, 4> lines = {
      HelpLine{"[F1]:MarkTop [F2]:MarkEnd [F3]:Clear [^F3]:Xcode [F4]:Copy [F7]:Find [F9]:Prnt",
               {F1, F2, F3, CtrlF3, F4, F7, F9}},
      HelpLine{"[F5]:Edit [^F5]:Reply [^F4]:Reply-Format  [F10]:Grab [^F10]:GetUrL  [F8]:Setup",
               {F5, CtrlF5, CtrlF4, F7, F10, CtrlF10, F8}},
      HelpLine{"[F6]:Show Idx  [INS]:Set ***-Mark  [DEL]:Set DEL-mark  [^F2]:Toggle CHAR-set",
               {F6, CtrlF2, Ins, Del}},
      HelpLine{"\x18/\x19:Scroll  ^PgUp/^PgDwn:Top/End  Home/End:Cursor(\x18\x19)  \x1b/\x1a"
               ":Prev./Next  ESC,SP",
               {}},
  };
  return lines;
}

bool Accepts(const HelpLine& line, Key key) {
  for (Key accepted : line.accepted)
    if (key == accepted) return true;
  return false;
}

}  // namespace

void ShowViewerKeyHelp(Program& program) {
  State& s = program.state;
  for (size_t shown = 0;; shown = (shown + 1) % HelpLines().size()) {
    const HelpLine& line = HelpLines()[shown];
    ClearMessageRow(program);
    s.PendingKey.clear();
    program.console.Print(line.text);
    const Key key = program.console.WaitKey();
    if (key == keys::Esc || key == keys::Enter) break;
    if (key.extended && Accepts(line, key)) {
      s.PendingKey = std::string(1, '\0') + static_cast<char>(key.code);
      if (shown == 2) return;  // keys of the third line keep the colours as they are
      break;
    }
  }
  program.NormalColors();
}

}  // namespace tolvar
