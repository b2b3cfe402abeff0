/*
 * Edits a target path on the bottom row, with texts, columns and typing mode taken from a layout.
 * EditTarget draws the prompt, then hands each key to TargetEditor, which changes its own text and
 * is redrawn only when the key had an effect. The caller's string is written on ENTER alone, so
 * ESC leaves it as it was.
 */
#include "viewtools/target_editor.h"

#include <algorithm>

#include "program/frame.h"
#include "text/basic_text.h"
#include "text/line_editor.h"

namespace tolvar {

const TargetEditorLayout kBrowserTargetEditor = {
    .helpRow =
        "Edit dr:\\Path\\[File] - \\path\\ WITH '\\' !! - Overtype only - [ENTER]:ok - [ESC]",
    .prompt = "Target D:\\PATH\\[filename]: ",
    .promptColumn = 1,
    .hint = {},
    .hintColumn = 1,
    .textColumn = 28,
    // The cursor stays within column 79, so the text may reach column 78 on its own.
    .lastCursorColumn = 79,
    .overtype = true,
};

const TargetEditorLayout kAppendTargetEditor = {
    .helpRow = {},
    .prompt = "Edit: ",
    .promptColumn = 2,
    .hint = "[overtype] [ENTER] [ESC]",
    .hintColumn = 54,
    .textColumn = 8,
    .lastCursorColumn = 53,
    .overtype = false,
};

namespace {

class TargetEditor {
 public:
  // The browser layout gives 79 - 28 = 51 cursor places, the append layout 53 - 8 = 45. A longer
  // target raises the editor's limit to its own size. room_ must stay declared before editor_,
  // whose initialiser reads it.
  TargetEditor(Program& program, const TargetEditorLayout& layout, const std::string& target)
      : console_(program.console),
        row_(program.state.ScreenRows),
        layout_(layout),
        room_(static_cast<size_t>(std::max(layout.lastCursorColumn - layout.textColumn, 0))),
        editor_(target, std::max(room_, target.size())) {}

  const std::string& Text() const { return editor_.Text(); }

  // The text over blanks as long as what it replaces, and the cursor within its column limit.
  void Redraw(size_t oldLength) {
    std::string shown = ShownName(editor_.Text());
    if (shown.size() < oldLength) shown.resize(oldLength, ' ');
    // The text column itself counts, hence the + 1: the last character lands on column kColumns at
    // most.
    console_.PrintAt(row_, layout_.textColumn,
                     shown.substr(0, Console::kColumns - layout_.textColumn + 1));
    console_.Locate(row_, std::min(layout_.lastCursorColumn,
                                   layout_.textColumn + static_cast<int>(editor_.Cursor())));
  }

  bool Edit(Key key) {
    if (key == keys::Backspace) return editor_.Backspace();
    if (key == keys::Del) return editor_.Delete();
    if (key == keys::Left) return editor_.Left();
    if (key == keys::Right) return editor_.Cursor() < room_ && editor_.Right();
    if (key.extended || !IsTargetCharacter(static_cast<char>(key.code))) return false;
    // Typing stops at the last cursor column even when the editor's own limit, raised by a long
    // target, would allow more.
    if (editor_.Cursor() >= room_) return false;
    const char c = ToUpper(std::string(1, static_cast<char>(key.code)))[0];
    return layout_.overtype ? editor_.Overtype(c) : editor_.Insert(c);
  }

 private:
  Console& console_;
  const int row_;
  const TargetEditorLayout& layout_;
  const size_t room_;  // cursor places from the text column to the last cursor column
  LineEditor editor_;
};

}  // namespace

bool IsTargetCharacter(char c) {
  // Refuses blanks, control characters and bytes above 126, whether char is signed or not.
  if (c < 33 || c > 126) return false;
  return std::string_view("\"/;*+=[],?|><").find(c) == std::string_view::npos;
}

void EditTarget(Program& program, std::string& target, const TargetEditorLayout& layout) {
  Console& console = program.console;
  const int bottom = program.state.ScreenRows;
  if (!layout.helpRow.empty()) ShowBar(program, bottom - 1, layout.helpRow);
  ClearMessageRow(program);
  if (!layout.hint.empty()) console.PrintAt(bottom, layout.hintColumn, layout.hint);
  console.PrintAt(bottom, layout.promptColumn, layout.prompt);
  TargetEditor editor(program, layout, target);
  editor.Redraw(0);
  for (;;) {
    const Key key = console.WaitKey();
    if (key == keys::Enter) break;
    if (key == keys::Esc) return;
    // Taken before the edit, so that Redraw can blank the column a deletion frees.
    const size_t oldLength = editor.Text().size();
    if (editor.Edit(key)) editor.Redraw(oldLength);
  }
  target = editor.Text();
}

}  // namespace tolvar
