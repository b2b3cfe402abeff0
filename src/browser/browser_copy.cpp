// The browser's copy prompt: the target comes from the path list, is typed, edited, toggled
// through the list or picked from it in a window; the copy itself asks before it replaces.
#include "browser/browser_screen.h"
#include "platform/text_lines.h"
#include "program/frame.h"
#include "program/long_work.h"
#include "program/path_splitter.h"
#include "text/basic_text.h"
#include "text/shown_text.h"
#include "viewtools/pick_list.h"
#include "viewtools/target_editor.h"
#include "viewtools/target_list.h"

namespace tolvar {
namespace {

constexpr std::string_view kCopyHelp =
    "[TAB]:Toggle_ [+]:Add_ [F4]:Show_LIST  [SP]:New_ [<--]:Edit_NAME  [ENTER][ESC]";
constexpr int kConfirmColumn = 65;

bool IsDirectoryTarget(std::string_view target) {
  return !target.empty() && (target.back() == '\\' || target.back() == ':');
}

// The copy, as work that may take long; true when it is made.
bool CopyAsLongWork(Program& program, const std::string& from, const std::string& to) {
  LongWork work(program);
  return program.files.CopyFile(from, to, work.Reporter()) == dos_error::kNone;
}

}  // namespace

std::string BrowserScreen::PathListPath() const { return s_.CurrentDir + s_.PathListName; }

void BrowserScreen::Copy(DirEntry& entry) {
  const std::string source = entry.name;
  s_.FileSpec.clear();
  ChooseFirstTarget();
  for (;;) {
    ShowCopyPrompt(source);
    const Key key = console_.WaitKey();
    if (key == keys::Space) {
      ClearMessageRow(program_);
      const std::string typed =
          TypedFileName(console_.ReadLine("Target D:\\PATH\\[filename] for copy: "));
      if (!typed.empty()) s_.CopyTarget = typed;
    } else if (key == Key::Char('+')) {
      AddTargetToList(program_, PathListPath(), s_.CopyTarget);
    } else if (key == keys::Tab) {
      TogglePathListTarget();
    } else if (key == keys::F4) {
      PickTargetFromList();
      return;
    } else if (key == keys::Backspace) {
      EditTarget(program_, s_.CopyTarget, kBrowserTargetEditor);
    } else if (key != keys::Enter || ConfirmAndCopy(source)) {
      DrawBottomRows();
      return;
    }
  }
}

// A target picked in the window stays; otherwise the first one of the path list, or the
// browsed directory.
void BrowserScreen::ChooseFirstTarget() {
  if (s_.PathPickRequest != PathPickRequest::None) {
    s_.PathPickRequest = PathPickRequest::None;
    return;
  }
  if (!s_.CopyTarget.empty()) return;
  s_.CopyTarget = s_.CurrentDir;
  const auto lines = ReadTextLines(program_.files, PathListPath(), program_.freeMemory);
  if (!lines) return;
  s_.PathListFile = PathListPath();
  const std::string first = FirstTarget(*lines);
  if (!first.empty()) s_.CopyTarget = first;
}

void BrowserScreen::ShowCopyPrompt(const std::string& source) {
  ShowBar(program_, s_.ScreenRows - 1, kCopyHelp);
  ClearMessageRow(program_);
  std::string text = "Copy to: " + s_.CopyTarget;
  if (IsDirectoryTarget(s_.CopyTarget)) text += "[+" + source + "]";
  console_.Print(CutScreenText(ShownName(text), Console::kColumns - 2));
}

// Tab: the path list's targets one at a time; without a path list, the error beep.
void BrowserScreen::TogglePathListTarget() {
  const auto lines = ReadTextLines(program_.files, PathListPath(), program_.freeMemory);
  if (!lines) {
    program_.ErrorBeep();
    return;
  }
  if (std::optional<std::string> chosen = OfferListedTargets(program_, *lines))
    s_.CopyTarget = *chosen;
}

// F4: the path list in the pick window; the copy prompt opens again on the same entry.
void BrowserScreen::PickTargetFromList() {
  s_.DirCursor = view_.Index();
  s_.PathPickRequest = PathPickRequest::Browser;
  if (program_.files.FileExists(PathListPath())) {
    s_.PathListFile = PathListPath();
    s_.FileSpec.clear();
    s_.PathPickMode = 1;
    s_.PickFromDirectory = 0;
    PickFromList(program_);
    const std::string picked(Trim(s_.FileSpec));
    if (!picked.empty()) s_.CopyTarget = picked;
    s_.FileSpec.clear();
    s_.PathPickMode = 0;
  } else {
    program_.ErrorBeep();
  }
  DrawCleared();
  pendingKey_ = keys::F4;
}

// ENTER: the destination is shown for a last ENTER, an existing file needs a "y", and true
// when the copy is made.
bool BrowserScreen::ConfirmAndCopy(const std::string& source) {
  const int bottom = s_.ScreenRows;
  const bool toDirectory = IsDirectoryTarget(s_.CopyTarget);
  const std::string destination = toDirectory ? s_.CopyTarget + source : s_.CopyTarget;
  ClearMessageRow(program_);
  console_.Print(CutScreenText(ShownName("Copy to: " + destination), kConfirmColumn - 2));
  console_.PrintAt(bottom, kConfirmColumn, "Ok: [ENTER] ");
  if (console_.WaitKey() != keys::Enter) {
    if (!toDirectory) program_.ErrorBeep();
    return false;
  }
  console_.PrintAt(bottom, kConfirmColumn,
                   std::string(Console::kColumns - kConfirmColumn + 1, ' '));
  if (program_.files.FileExists(destination)) {
    program_.ErrorBeep();
    console_.PrintAt(bottom, kConfirmColumn, "Overwrite ? [y] ");
    if (!console_.WaitKey().IsLetter('y')) return false;
  }
  console_.PrintAt(bottom, kConfirmColumn, " \xFE\xFE\xFE");
  if (!CopyAsLongWork(program_, s_.CurrentDir + source, destination)) {
    program_.ErrorBeep();
    return false;
  }
  if (toDirectory) s_.PathPickMode = 0;
  return true;
}

}  // namespace tolvar
