// The item viewer: one item of the source on the whole screen, scrolled and paged, items
// stepped through and marked, lines marked, until the source is left.
#pragma once

#include <vector>

#include "program/program.h"
#include "reader/viewer_tool_entries.h"
#include "viewtools/key_help.h"

namespace tolvar {

class Viewer {
 public:
  Viewer(Program& program, const ViewerToolEntries& tools);
  // Runs until the source is left, for the main loop to go on in its directory, or the
  // program is ended.
  void Run();
  // The key help's lines, each offering the keys of the viewer's key table that name it.
  static std::vector<HelpLine> HelpLines();

 private:
  enum class Outcome { Stay, Leave };

  // viewer.cpp: loading and drawing
  // Loads and draws an item; Leave when it cannot be shown for lack of memory.
  Outcome ShowItem(int item);
  // Loads the current item, in long mode when its display lines do not fit; false when not
  // even that fits.
  bool Load();
  void Draw();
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
  // The keys of the tools that are built above the reader (the item list, the output tools)
  // until they are handed to the viewer: the error beep.
  Outcome ToolNotBuilt(Key);

  // viewer_tools.cpp
  Outcome KeyHelp(Key);
  Outcome Search(Key);
  Outcome Setup(Key);
  // The four type flags, to tell whether the header menu line changed the source type.
  struct TypeFlags {
    int newsMail, fuzzy, series, html;
    bool operator==(const TypeFlags&) const = default;
    static TypeFlags Of(const State& s);
    void SetIn(State& s) const;
  };
  Outcome ChangeSourceType(const TypeFlags& before);

  // viewer_leave.cpp
  Outcome LeaveSource(Key);
  // Writes the marks back; false when they could not be and the user stays to keep them.
  bool FlushMarksOnLeaving();
  bool MarksAtStake() const;
  bool LeaveWithoutMarks();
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
