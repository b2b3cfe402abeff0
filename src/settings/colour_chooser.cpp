#include "settings/colour_chooser.h"

#include <string>
#include <utility>

namespace tolvar {
namespace {

constexpr int kColours = 16;

// The row shows `fore` on `back`, the colours that become ForeColor and BackColor. They start
// as the highlight colours, so each phase is named after the screen colour the colour it
// steps starts from: the background phase steps `fore`, the foreground phase `back`.
struct ChooserColours {
  int fore;
  int back;
  bool foregroundPhase = false;
};

void ShowChooserRow(Program& program, const ChooserColours& colours) {
  const int row = program.state.ScreenRows;
  program.console.SetColor(colours.fore, colours.back);
  program.console.ClearRow(row);
  program.console.PrintAt(row, 2,
                          std::string("(Re-)Invert:[i] or [SPACEbar]: toggle ") +
                              (colours.foregroundPhase ? "FOREGROUND " : "BACKGROUND ") +
                              "screen colour, [ENTER] stops");
}

int NextColour(int colour) { return (colour + 1) % kColours; }

}  // namespace

void ColourChooser(Program& program) {
  State& s = program.state;
  ChooserColours colours{s.BackColor, s.ForeColor};
  for (;;) {
    ShowChooserRow(program, colours);
    Key key = program.console.WaitKey();
    if (key == keys::Esc) return;
    if (key.IsLetter('i')) {
      s.InvertVideo = s.InvertVideo ? 0 : 1;
      std::swap(s.ForeColor, s.BackColor);
      return;
    }
    if (key == keys::Space) {
      int& stepped = colours.foregroundPhase ? colours.back : colours.fore;
      stepped = NextColour(stepped);
    } else if (key == keys::Enter) {
      if (colours.foregroundPhase) {
        s.ForeColor = colours.fore;
        s.BackColor = colours.back;
        return;
      }
      colours.foregroundPhase = true;
    }
  }
}

}  // namespace tolvar
