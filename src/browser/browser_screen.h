// The interactive browser: its drawing and its key commands.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "browser/list_view.h"
#include "program/program.h"

namespace tolvar {

class BrowserScreen {
 public:
  explicit BrowserScreen(Program& program);
  // Runs until a file is chosen, which is returned, or the browser is left (empty).
  std::string Run();

 private:
  enum class Outcome { Stay, Leave };

  // browser.cpp: the key table, from which both the dispatch and the help row come. A row
  // runs a command, or one on the file under the cursor (without one: the error beep).
  struct KeyRow {
    Key key;
    Outcome (BrowserScreen::*run)(Key) = nullptr;
    void (BrowserScreen::*onFile)(DirEntry&) = nullptr;
    std::string_view help = {};  // the key's words on the help row; empty: not shown there
  };
  static const std::vector<KeyRow>& KeyTable();
  // The help row above the bottom row.
  static std::string HelpRow();
  Outcome Command(Key key);
  Outcome Move(Key key);
  Outcome Select(Key);
  Outcome Exit(Key);
  Outcome EndProgram(Key);
  Outcome ToggleHeader(Key);
  Outcome ToggleReplacements(Key);

  // browser_screen.cpp: drawing
  void DrawFull();
  // The same on a cleared screen, after another screen or program covered it.
  void DrawCleared();
  // The screen cleared and drawn again with the entry under the cursor kept, after a change
  // of height, colours or columns.
  void DrawAgain();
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
  // Ctrl+A .. Ctrl+Z: the drive of that letter.
  Outcome SwitchDrive(Key key);
  Outcome NextFileType(Key);
  Outcome SortMenu(Key);
  Outcome Settings(Key);
  const DirEntry& CurrentEntry() const;
  std::string FullName(const DirEntry& entry) const;

  // browser_files.cpp: commands on the file under the cursor
  DirEntry* SelectedFile();
  void Rename(DirEntry& entry);
  void Delete(DirEntry& entry);
  void Print(DirEntry& entry);
  void RunEditor(DirEntry& entry);
  void RunHookIn(DirEntry& entry);
  void RunOnEntry(std::string_view command, const DirEntry& entry);
  void RunHook2(DirEntry& entry);
  Outcome RunCommandShell(Key);

  // browser_copy.cpp: the copy prompt
  void Copy(DirEntry& entry);
  void ChooseFirstTarget();
  void ShowCopyPrompt(const std::string& source);
  void TogglePathListTarget();
  void PickTargetFromList();
  bool ConfirmAndCopy(const std::string& source);
  std::string PathListPath() const;

  Program& program_;
  State& s_;
  Console& console_;
  ListView view_;
  // A key the browser takes as typed next, as if the user had pressed it.
  std::optional<Key> pendingKey_;
  std::string chosen_;
};

}  // namespace tolvar
