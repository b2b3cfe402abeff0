// The viewer's tools: the key help, the search, and the header menu line with the settings.
#include <algorithm>
#include <optional>
#include <string>

#include "mailfile/item_lines.h"
#include "program/frame.h"
#include "reader/viewer.h"
#include "settings/header_menu_line.h"
#include "viewtools/search_prompt.h"

namespace tolvar {

void ShowViewerKeyHelp(Program& program) {
  State& s = program.state;
  s.PendingKey.clear();
  if (const std::optional<Key> key = ChooseFromKeyHelp(program, Viewer::HelpLines()))
    s.PendingKey = std::string(1, '\0') + static_cast<char>(key->code);
}

Viewer::Outcome Viewer::KeyHelp(Key) {
  ShowViewerKeyHelp(program_);
  ShowStatusLine(program_);
  PlaceCursor();
  if (s_.PendingKey.size() != 2) return Outcome::Stay;
  const Key pending = Key::Ext(static_cast<uint8_t>(s_.PendingKey[1]));
  s_.PendingKey.clear();
  return Command(pending);
}

// From the line after the cursor line on, round to the line before it.
Viewer::Outcome Viewer::Search(Key) {
  s_.SearchLine = CursorLine();
  AskSearchText(program_);
  if (s_.SearchLine == 0) {
    PlaceCursor();
    return Outcome::Stay;
  }
  const int lines = s_.ShownLines;
  int line = s_.SearchLine;
  for (int tried = 0; tried < lines; ++tried) {
    line = line >= lines ? 1 : line + 1;
    if (line == s_.SearchLine) break;
    if (ItemLine(program_, line).find(s_.SearchText) == std::string::npos) continue;
    if (line - s_.CursorRow < 1) s_.CursorRow = std::max(line, 1);
    top_ = line - s_.CursorRow;
    program_.ConfirmBeep();
    ShowStatusLine(program_);
    Draw();
    return Outcome::Stay;
  }
  program_.ErrorBeep();
  ShowStatusLine(program_);
  PlaceCursor();
  return Outcome::Stay;
}

// A changed height or colours redraw the whole screen; a changed width, wrapping or header
// display loads the item again.
Viewer::Outcome Viewer::Setup(Key) {
  const int width = s_.DisplayWidth, wrap = s_.WrapLines, header = s_.ShowHeader;
  HeaderMenuLine(program_);
  s_.CursorRow = std::min(s_.CursorRow, s_.TextRows());
  if (width != s_.DisplayWidth || wrap != s_.WrapLines || header != s_.ShowHeader) {
    return ShowItem(s_.CurrentItem);
  }
  program_.NormalColors();
  console_.ClearScreen();
  ShowStatusLine(program_);
  Draw();
  return Outcome::Stay;
}

}  // namespace tolvar
