// The main source loop: choose a source (the command line's, a typed target, or one picked
// in the browser), check that it opens, ask for its type and hand it to the reader; when
// the reader returns, the browser shows the directory of the file just read.
#pragma once

#include <optional>

#include "platform/opened_source.h"
#include "program/program.h"
#include "reader/viewer_tool_entries.h"
#include "rewrite/rewrite_completion.h"

namespace tolvar {

class SourceLoop {
 public:
  explicit SourceLoop(Program& program);
  // Runs until a screen ends the program (ProgramEnd).
  [[noreturn]] void Run();

 private:
  enum class Next { Inner, Outer };

  void BeginOuterPass();
  Next ChosenSource();
  Next ConfirmSource();
  void TakeCommandLineSource();
  Next SourcePrompt();
  Next TargetInput();
  Next RefuseTarget(const std::string& answer, const char* why);
  // An empty file (an empty mailbox) holds nothing to read.
  void TellEmptyFile();
  void TellSettlement(const Settlement& settlement);
  // One pass of the inner loop per source; Outer when the outer loop is to start again.
  Next InnerPass();
  void ChooseInBrowser();
  Next OpenSource();
  OpenedSource TakeCheckedSource();
  // The source's name on the bar above the bottom row.
  void ShowSourceName();
  // Runs the reader on the source prepared, again while it asks to read it again (after a
  // rewrite); then the browser on its directory.
  Next ReadUntilLeft();

  Program& program_;
  const ViewerToolEntries tools_;
  State& s_;
  Console& console_;
  // The source as the last check opened it, readable, until the reader takes it.
  std::optional<OpenedSource> checked_;
};

}  // namespace tolvar
