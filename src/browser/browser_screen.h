// The interactive browser: its drawing and its key commands.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "browser/list_view.h"
#include "program/program.h"

namespace tolvar {

// Lists the directory of FileSpec (ListDirectory); one that cannot be read is reported on the
// bottom row.
void ListDirectoryTelling(Program& program);

class BrowserScreen {
 public:
  explicit BrowserScreen(Program& program);
  // Runs until a file is chosen or the browser is left.
  void Run();

 private:
  enum class Outcome { Stay, Leave };

  Outcome Command(Key key);
  void FileCommand(Key key);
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

  // browser_files.cpp: commands on the file under the cursor
  DirEntry* SelectedFile();
  void Rename(DirEntry& entry);
  void Delete(DirEntry& entry);
  void Print(const DirEntry& entry);
  void RunEditor(const DirEntry& entry);
  void RunOnEntry(std::string_view command, const DirEntry& entry);
  void RunHook2(const DirEntry& entry);
  void RunCommandShell();
  void RedrawAfterOutsideProgram();

  // browser_copy.cpp: the copy prompt
  void Copy(const DirEntry& entry);
  void ChooseFirstTarget();
  void ShowCopyPrompt(const std::string& source);
  void AddToPathList();
  void OfferListedTargets();
  void PickTargetFromList();
  bool ConfirmAndCopy(const std::string& source);
  std::string PathListPath() const;

  Program& program_;
  State& s_;
  Console& console_;
  ListView view_;
  // A key the browser takes as typed next, as if the user had pressed it.
  std::optional<Key> pendingKey_;
};

}  // namespace tolvar
