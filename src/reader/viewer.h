// The item viewer: one item of the source on the whole screen, scrolled and paged, items
// stepped through and marked, lines marked, until the source is left.
#pragma once

#include "program/program.h"

namespace tolvar {

class Viewer {
 public:
  explicit Viewer(Program& program);
  // Runs until the source is left (SourceFile empty, FileSpec its directory + "*.*") or the
  // program is ended.
  void Run();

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
  void LeaveForLackOfMemory();

  // viewer_keys.cpp
  Outcome Command(Key key);
  bool Scroll(Key key);
  bool MoveCursor(Key key);
  Outcome StepItem(int step);
  Outcome GotoPrompt(char firstDigit);
  void MarkTop();
  void MarkEnd();
  void MarkItem(int mark);
  void CommandShell();
  void ToggleReplyFormatting();

  // viewer_tools.cpp
  Outcome KeyHelp();
  void Search();
  Outcome Setup();

  // viewer_leave.cpp
  Outcome LeaveSource();
  // Writes the marks back; false when they could not be and the user stays to keep them.
  bool FlushMarksOnLeaving();
  bool MarksAtStake() const;
  bool LeaveWithoutMarks();
  // Ends the program, unless the user stays for marks that could not be written.
  Outcome EndProgram();

  Program& program_;
  State& s_;
  Console& console_;
  int top_ = 0;  // lines scrolled off the top: row r shows line top_ + r
};

}  // namespace tolvar
