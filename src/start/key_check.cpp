#include "start/key_check.h"

#include <deque>
#include <iterator>

#include "state/state.h"

namespace tolvar {
namespace {

constexpr int kFirstLogRow = 4;
// More lines than any terminal shows.
constexpr size_t kLinesKept = 256;

class KeyCheckScreen {
 public:
  KeyCheckScreen(Console& console, int foreColor, int backColor)
      : console_(console), fore_(foreColor), back_(backColor) {}

  // Draws the whole screen for the current size: the newest key on the highlighted bottom
  // row, the keys before it in the rows between the header and the bottom row.
  void Draw() {
    const int bottom = console_.DisplayRows();
    console_.SetColor(fore_, back_);
    console_.ClearScreen();
    console_.PrintAt(1, 2, std::string(kProgramTitle) + " - key check");
    console_.SetColor(back_, fore_);
    console_.ClearRow(2);
    console_.PrintAt(2, 2, "Press keys to see how TOLVAR reads them - ESC twice leaves");
    console_.ClearRow(bottom);
    if (!log_.empty()) console_.PrintAt(bottom, 2, log_.back());
    console_.SetColor(fore_, back_);
    int row = bottom - 1;
    for (auto line = std::next(log_.rbegin(), log_.empty() ? 0 : 1);
         line != log_.rend() && row >= kFirstLogRow; ++line, --row)
      console_.PrintAt(row, 2, *line);
  }

  void Add(Key key) {
    log_.push_back(KeyCheckLine(key));
    if (log_.size() > kLinesKept) log_.pop_front();
  }

 private:
  Console& console_;
  int fore_;
  int back_;
  std::deque<std::string> log_;
};

}  // namespace

std::string KeyCheckLine(Key key) { return KeyName(key) + "  " + KeyCodeText(key); }

void RunKeyCheck(Console& console) {
  const State defaults;
  const bool cursorWasVisible = console.CursorVisible();
  KeyCheckScreen screen(console, defaults.ForeColor, defaults.BackColor);
  console.ShowCursor(false);
  screen.Draw();
  bool lastWasEsc = false;
  for (;;) {
    Key key = console.WaitKey();
    if (key == keys::Esc && lastWasEsc) break;
    lastWasEsc = key == keys::Esc;
    screen.Add(key);
    screen.Draw();
  }
  console.SetColor(defaults.ForeColor, defaults.BackColor);
  console.ShowCursor(cursorWasVisible);
}

}  // namespace tolvar
