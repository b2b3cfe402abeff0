// The item viewer: one item of the source on the whole screen, scrolled and paged, items
// stepped through and marked, lines marked, until the source is left.
#pragma once

#include <string_view>
#include <vector>

#include "program/program.h"
#include "reader/reader.h"
#include "reader/viewer_tool_entries.h"
#include "viewtools/key_help.h"

namespace tolvar {

class Viewer {
 public:
  Viewer(Program& program, const ViewerToolEntries& tools);
  // Runs until the source is left or the program is ended. While JumpMode is ListDue the
  // item list comes first.
  SourceExit Run();
  // The key help's lines, each offering the keys of the viewer's key table that name it.
  static std::vector<HelpLine> HelpLines();

 private:
  enum class Outcome { Stay, Leave, ReadAgain };

  // viewer.cpp: loading and drawing
  // Loads and draws an item; Leave when it cannot be shown for lack of memory (unless the
  // marks could not be written and the user stays with the item empty). An index that another
  // program changed meanwhile is read anew first, and the item that is the same message
  // shown; Leave when the source is gone.
  Outcome ShowItem(int item);
  // Loads the current item, in long mode when its display lines do not fit; false when not
  // even that fits.
  bool Load();
  void Draw();
  // The whole screen drawn again, the status line with it, after another screen covered it.
  void Redraw();
  // After a command that used the bottom row: the status line again and the cursor back; or
  // that and the text drawn again.
  Outcome StatusLineAgain();
  Outcome Redrawn();
  // A display made smaller or larger since the last key: the screen drawn again at the
  // height that fits it.
  void FollowScreenHeight();
  void DrawRow(int row);
  void PlaceCursor();
  int CursorLine() const;
  void ShowBusy();

  // viewer_keys.cpp: the key table and the commands run from it. Every command takes the
  // key that runs it.
  struct KeyRow {
    Key key;
    Outcome (Viewer::*run)(Key);
    unsigned helpLines = 0;  // the key-help lines that offer the key: bit 0 for line 1, ...
  };
  static const std::vector<KeyRow>& KeyTable();
  Outcome Command(Key key);
  Outcome Scroll(Key key);
  Outcome MoveCursor(Key key);
  Outcome StepItem(Key key);
  Outcome GotoPrompt(Key firstDigit);
  Outcome MarkTop(Key);
  Outcome MarkEnd(Key);
  Outcome ClearMarks(Key);
  Outcome MarkItem(Key key);
  Outcome CommandShell(Key);
  Outcome ToggleReplacements(Key);
  Outcome ToggleReplyFormatting(Key);
  Outcome ToggleMimeView(Key);

  // viewer_output.cpp: the output keys, each handing over to its tool
  Outcome Append(Key);
  Outcome EditOutput(Key);
  Outcome Print(Key);
  Outcome GrabAddress(Key);
  Outcome RunAddressCommand(Key);
  Outcome Decode(Key);
  Outcome Reply(Key);
  // False, with the error beep, when the viewer was not given the tool.
  bool HasTool(const ViewerToolEntries::Entry& tool);
  // After a tool: the text drawn again, as Redrawn, once the marks are cleared.
  Outcome MarksCleared();
  // A question on the bottom row; its one key.
  Key Ask(std::string_view question);

  // viewer_help_search_setup.cpp
  Outcome KeyHelp(Key);
  Outcome Search(Key);
  Outcome Setup(Key);
  // After the header menu line changed the source type.
  Outcome ChangeSourceType(const SourceTypeFlags& before);

  // viewer_item_list.cpp: F6, and what the viewer does when the list returns
  Outcome ItemList(Key);
  Outcome AfterItemList(AfterRewrite after, int itemBefore, int readingsBefore);

  // viewer_leave.cpp
  Outcome LeaveSource(Key);
  // Not even long mode holds the item: the marks are written as on any leave, a small index
  // is deleted and the index forgotten.
  Outcome LeaveForLackOfMemory();
  // Writes the marks back; false when they could not be and the user stays to keep them.
  bool FlushMarksOnLeaving();
  // Ends the program, unless the user stays for marks that could not be written.
  Outcome EndProgram(Key);

  Program& program_;
  const ViewerToolEntries& tools_;
  State& s_;
  Console& console_;
  int top_ = 0;  // lines scrolled off the top: row r shows line top_ + r
};

// The viewer's key help as its entry point hands the key over: on return PendingKey is empty
// (left with ESC or ENTER) or the key chosen, as NUL + code. The viewer itself takes the key
// from ChooseFromKeyHelp.
void ShowViewerKeyHelp(Program& program);

}  // namespace tolvar
