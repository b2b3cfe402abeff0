/*
 * Lets the user overtype a copy target on the bottom row until ENTER or ESC. Each other key goes
 * to Edit, which changes the LineEditor and tells whether to draw again through Redraw. The
 * caller's string is assigned only after ENTER, so ESC has nothing to undo.
 */
#include "browser/target_editor.h"

#include <algorithm>
#include <string_view>

#include "program/frame.h"
#include "text/basic_text.h"
#include "text/line_editor.h"

namespace tolvar {
namespace {

constexpr std::string_view kHelp =
    "Edit dr:\\Path\\[File] - \\path\\ WITH '\\' !! - Overtype only - [ENTER]:ok - [ESC]";
constexpr std::string_view kPrompt = "Target D:\\PATH\\[filename]: ";
constexpr int kTextColumn = static_cast<int>(kPrompt.size()) + 1;
// The cursor stays within column 79, so the text may reach column 78 on its own.
constexpr int kLastCursorColumn = 79;
// The prompt takes 27 columns, so the text starts in column 28 and 79 - 28 = 51 characters fit.
constexpr size_t kRoom = static_cast<size_t>(kLastCursorColumn - kTextColumn);

// The text over blanks as long as what it replaces, and the cursor within its column limit.
void Redraw(Console& console, int row, const LineEditor& editor, size_t oldLength) {
  std::string shown = ShownName(editor.Text());
  // After a deletion the text is one shorter, and the added blank covers the character still on
  // the screen.
  if (shown.size() < oldLength) shown.resize(oldLength, ' ');
  console.PrintAt(row, kTextColumn, shown.substr(0, Console::kColumns - kTextColumn + 1));
  console.Locate(row, std::min(kLastCursorColumn, kTextColumn + static_cast<int>(editor.Cursor())));
}

bool Edit(LineEditor& editor, Key key) {
  if (key == keys::Backspace) return editor.Backspace();
  if (key == keys::Del) return editor.Delete();
  if (key == keys::Left) return editor.Left();
  if (key == keys::Right) return editor.Cursor() < kRoom && editor.Right();
  // Extended keys are turned away before their code is taken for a character.
  if (key.extended || !IsTargetCharacter(static_cast<char>(key.code))) return false;
  if (editor.Cursor() >= kRoom) return false;
  return editor.Overtype(ToUpper(std::string(1, static_cast<char>(key.code)))[0]);
}

}  // namespace

bool IsTargetCharacter(char c) {
  if (c < 33 || c > 126) return false;
  // Backslash, colon and dot pass, since drive, path and extension need them; the space already
  // failed the range test.
  return std::string_view("\"/;*+=[],?|><").find(c) == std::string_view::npos;
}

void EditCopyTarget(Program& program, std::string& target) {
  Console& console = program.console;
  const int bottom = program.state.ScreenRows;
  ShowBar(program, bottom - 1, kHelp);
  ClearMessageRow(program);
  console.PrintAt(bottom, 1, std::string(kPrompt));
  // A target longer than the room gets its own length as the size here, though typing and Right
  // still stop at kRoom.
  LineEditor editor(target, std::max(kRoom, target.size()));
  Redraw(console, bottom, editor, 0);
  for (;;) {
    const Key key = console.WaitKey();
    if (key == keys::Enter) break;
    if (key == keys::Esc) return;
    const size_t oldLength = editor.Text().size();
    if (Edit(editor, key)) Redraw(console, bottom, editor, oldLength);
  }
  target = editor.Text();
}

}  // namespace tolvar
