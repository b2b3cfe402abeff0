// The interactive browser: its drawing and its key commands.
#pragma once

#include <string>

#include "browser/list_view.h"
#include "start/program.h"

namespace tolvar {

class BrowserScreen {
 public:
  explicit BrowserScreen(Program& program);
  // Runs until a file is chosen or the browser is left.
  void Run();

 private:
  enum class Outcome { Stay, Leave };

  Outcome Command(Key key);
  void Move(Key key);
  bool IsMoveKey(Key key) const;

  // browser_screen.cpp: drawing
  void DrawFull();
  void DrawListArea();
  void DrawEntry(int index, bool current);
  void DrawDirectoryLine(bool current);
  void DrawBottomRows();
  void PlaceCursor();
  std::string FileTypeText() const;

  // browser_commands.cpp
  Outcome Choose();
  Outcome DirUpPrompt();
  Outcome OtherPrompt();
  void Relist();
  void SwitchDrive(int code);
  void NextFileType();
  void SortMenu();
  void Settings();
  const DirEntry& CurrentEntry() const;
  std::string FullName(const DirEntry& entry) const;

  Program& program_;
  State& s_;
  Console& console_;
  ListView view_;
};

}  // namespace tolvar
