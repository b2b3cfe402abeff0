// The viewer's tools: the key help, the search, and the header menu line with the settings.
#include <algorithm>
#include <optional>
#include <string>

#include "program/frame.h"
#include "reader/shown_line.h"
#include "reader/viewer.h"
#include "settings/header_menu_line.h"
#include "text/shown_text.h"
#include "viewtools/search_prompt.h"

namespace tolvar {

void ShowViewerKeyHelp(Program& program) {
  State& s = program.state;
  s.PendingKey.clear();
  if (const std::optional<Key> key = ChooseFromKeyHelp(program, Viewer::HelpLines()))
    s.PendingKey = std::string(1, '\0') + static_cast<char>(key->code);
}

// A key chosen in the help is carried out as if it had been typed.
Viewer::Outcome Viewer::KeyHelp(Key) {
  const std::optional<Key> chosen = ChooseFromKeyHelp(program_, HelpLines());
  ShowStatusLine(program_);
  PlaceCursor();
  return chosen ? Command(*chosen) : Outcome::Stay;
}

// From the line after the cursor line on, round to the line before it.
Viewer::Outcome Viewer::Search(Key) {
  s_.SearchLine = CursorLine();
  if (!ChooseSearchText(program_)) {
    PlaceCursor();
    return Outcome::Stay;
  }
  // The text is found as the screen shows it, whatever the item's encoding.
  const std::u32string wanted = ScreenChars(s_.SearchText);
  const int lines = s_.ShownLines;
  int line = s_.SearchLine;
  for (int tried = 0; tried < lines; ++tried) {
    line = line >= lines ? 1 : line + 1;
    if (line == s_.SearchLine) break;
    if (ShownItemLine(program_, line).find(wanted) == std::u32string::npos) continue;
    if (line - s_.CursorRow < 1) s_.CursorRow = std::max(line, 1);
    top_ = line - s_.CursorRow;
    program_.ConfirmBeep();
    return Redrawn();
  }
  program_.ErrorBeep();
  return StatusLineAgain();
}

// A changed height or colours redraw the whole screen; a changed width, wrapping, header
// display or source type loads the item again.
Viewer::Outcome Viewer::Setup(Key) {
  const int width = s_.DisplayWidth, wrap = s_.WrapLines;
  const ShowHeader header = s_.ShowHeader;
  const SourceTypeFlags before = SourceTypeFlags::Of(s_);
  HeaderMenuLine(program_);
  s_.CursorRow = std::min(s_.CursorRow, s_.TextRows());
  if (SourceTypeFlags::Of(s_) != before) return ChangeSourceType(before);
  if (width != s_.DisplayWidth || wrap != s_.WrapLines || header != s_.ShowHeader) {
    return ShowItem(s_.CurrentItem);
  }
  Redraw();
  return Outcome::Stay;
}

// A text is shown whole, as one item: the marks made so far go into the index first, which
// the viewer of a text no longer writes. Marks that cannot be written keep the type as it
// was, when the user stays for them.
Viewer::Outcome Viewer::ChangeSourceType(const SourceTypeFlags& before) {
  const SourceTypeFlags chosen = SourceTypeFlags::Of(s_);
  if (chosen.html != TypeHtml::Off && before.html == TypeHtml::Off) {
    before.SetIn(s_);
    if (!FlushMarksOnLeaving()) return Redrawn();
    chosen.SetIn(s_);
    if (!s_.SeriesActive) s_.ItemCount = 1;
  }
  // Text an outside converter made of a page stays that text.
  if (before.html == TypeHtml::Converted && chosen.html != TypeHtml::Off)
    s_.TypeHtml = TypeHtml::Converted;
  return ShowItem(s_.SeriesActive ? s_.CurrentItem : std::min(s_.CurrentItem, s_.ItemCount));
}

}  // namespace tolvar
