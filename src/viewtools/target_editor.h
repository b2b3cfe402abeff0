// The editor of a copy target on the bottom row: the target in upper case, edited in place
// by the characters a DOS path may hold. The browser's copy prompt and the append prompt
// each give it their own layout.
#pragma once

#include <string>
#include <string_view>

#include "program/program.h"

namespace tolvar {

struct TargetEditorLayout {
  std::string_view helpRow;  // shown on the row above the bottom row; empty: that row stays
  std::string_view prompt;
  int promptColumn = 1;
  std::string_view hint;  // keys shown at hintColumn; empty: none
  int hintColumn = 1;
  int textColumn = 1;         // where the target starts
  int lastCursorColumn = 79;  // the cursor goes no further right
  bool overtype = false;      // a character replaces the one at the cursor; else inserted
};

// The browser's: "Target D:\PATH\[filename]: ", overtyping, its help on the row above.
extern const TargetEditorLayout kBrowserTargetEditor;
// The append prompt's: "Edit: ", inserting, the cursor between columns 8 and 53.
extern const TargetEditorLayout kAppendTargetEditor;

// Characters the editor takes: printable ones that can stand in a DOS path.
bool IsTargetCharacter(char c);

// Edits `target` in place; ESC gives the old target back.
void EditTarget(Program& program, std::string& target, const TargetEditorLayout& layout);

}  // namespace tolvar
