// The browser's commands: choosing an entry, the DIR-up and "Other" prompts, the drive
// switch, the file type and the sort menu.
#include "browser/browser_screen.h"
#include "listing/dir_entry.h"
#include "listing/dir_listing.h"
#include "maildir/maildir_members.h"
#include "program/frame.h"
#include "program/path_splitter.h"
#include "settings/settings_screen.h"
#include "text/basic_text.h"

namespace tolvar {
namespace {

// Removes the last directory: characters go from the end until, after at least one, the
// text ends in "\" (C:\MAIL\OLD\ becomes C:\MAIL\); empty when it was a root.
std::string ParentDirectory(std::string dir) {
  do {
    dir.pop_back();
  } while (!dir.empty() && dir.back() != '\\');
  return dir;
}

}  // namespace

// The reference points into DirEntries, so take what is needed from it before the entries are
// listed again or sorted.
const DirEntry& BrowserScreen::CurrentEntry() const { return s_.DirEntries[view_.Index()]; }

std::string BrowserScreen::FullName(const DirEntry& entry) const {
  return s_.CurrentDir + entry.name;
}

void BrowserScreen::Relist() {
  ListDirectoryTelling(program_);
  DrawFull();
}

BrowserScreen::Outcome BrowserScreen::Choose() {
  const DirEntry& entry = CurrentEntry();
  // An entry that Delete has marked keeps its place with an empty name, so ENTER on it opens the
  // DIR-up prompt.
  if (IsBlankEntry(entry) || entry.name.empty()) return DirUpPrompt();
  if (entry.name.starts_with('.')) {
    s_.CurrentDir = ParentDirectory(s_.CurrentDir);
    // The parent of a root is empty; the root of SpecDrive is listed again then, so that FileSpec
    // does not become a bare *.* without a directory.
    if (s_.CurrentDir.empty()) s_.CurrentDir = s_.SpecDrive + "\\";
    ClearMessageRow(program_);
    s_.FileSpec = s_.CurrentDir + "*.*";
    Relist();
    return Outcome::Stay;
  }
  // A Maildir is one source, chosen as a file is; its folders are browsed by name.
  if (entry.isDirectory && !IsMaildir(program_.files, FullName(entry))) {
    s_.FileSpec = FullName(entry) + "\\*.*";
    ClearMessageRow(program_);
    Relist();
    return Outcome::Stay;
  }
  chosen_ = FullName(entry);
  // DrawFull places the cursor by this index, so a later full drawing can come back to the chosen
  // entry.
  s_.DirCursor = view_.Index();
  return Outcome::Leave;
}

BrowserScreen::Outcome BrowserScreen::DirUpPrompt() {
  // Goes round again only at a root, where ENTER finds no parent; the other answers return, or
  // break out to list the parent.
  for (;;) {
    DrawDirectoryLine(true);
    ClearMessageRow(program_);
    console_.Print("DIR up: [ENTER] - any other key to select other path            Exit: [ESC] ");
    Key key = console_.WaitKey();
    ClearMessageRow(program_);
    if (key == keys::Esc) {
      program_.NormalColors();
      s_.ExitRequest = 1;
      return Outcome::Leave;
    }
    if (key != keys::Enter) return OtherPrompt();
    std::string parent = ParentDirectory(s_.CurrentDir);
    if (parent.empty()) {
      s_.CurrentDir = s_.SpecDrive + "\\";
      continue;
    }
    s_.CurrentDir = parent;
    s_.FileSpec = s_.CurrentDir + "*.*";
    break;
  }
  s_.DirCursor = 0;
  Relist();
  return Outcome::Stay;
}

BrowserScreen::Outcome BrowserScreen::OtherPrompt() {
  std::string answer =
      TypedFileName(console_.ReadLine("Other [d:][\\path\\][filename] to look up: "));
  if (answer.empty()) {
    s_.FileSpec = s_.CurrentDir + "*.*";
  } else if (answer.back() == ':') {
    s_.FileSpec = answer + "\\*.*";
  } else if (answer.back() == '\\') {
    s_.FileSpec = answer + "*.*";
  } else {
    chosen_ = answer;
    return Outcome::Leave;
  }
  s_.DirCursor = 0;
  Relist();
  return Outcome::Stay;
}

BrowserScreen::Outcome BrowserScreen::SwitchDrive(Key key) {
  // Ctrl+D has code 4, and 'A' + 4 - 1 gives 'D'; the code must lie between 1 and 26 for a letter
  // to come out.
  const char drive = static_cast<char>('A' + key.code - 1);
  ClearMessageRow(program_);
  // Tested before FileSpec and DirCursor change, so a drive that fails leaves the listing and the
  // cursor as they were.
  if (program_.files.DriveWritable(drive)) {
    s_.FileSpec = std::string(1, drive) + ":\\*.*";
    s_.DirCursor = 0;
    Relist();
    return Outcome::Stay;
  }
  program_.ErrorBeep();
  console_.Print(std::string("Drive ") + drive + ":" +
                 "  -- not ready, or does not exist !       [any key to continue] ");
  console_.WaitKey();
  DrawBottomRows();
  return Outcome::Stay;
}

// Without a type, News/Mail, and no series.
BrowserScreen::Outcome BrowserScreen::NextFileType(Key) {
  const std::optional<SourceType> type = SourceTypeOf(s_);
  if (!type) s_.SeriesActive = 0;
  s_.SetSourceType(NextSourceType(type));
  DrawBottomRows();
  return Outcome::Stay;
}

BrowserScreen::Outcome BrowserScreen::SortMenu(Key) {
  program_.ConfirmBeep();
  ClearMessageRow(program_);
  const char* order = s_.DirSortKey == "e"                              ? "Extension"
                      : (s_.DirSortKey == "r" || s_.DirSortKey.empty()) ? "Filename"
                                                                        : "Date";
  console_.Print(std::string("Now sorted by: ") + order +
                 ";  SORT by: -Filename:[F] -Extension:[E] -Date:[D]");
  const char choice = console_.WaitKey().Lower();
  if (choice != 'f' && choice != 'e' && choice != 'd') {
    DrawBottomRows();
    return Outcome::Stay;
  }
  // Filename is stored as an empty key, which the menu shows the same way as "r"; E and D are
  // stored as their lower-case letters.
  s_.DirSortKey = choice == 'f' ? "" : std::string(1, choice);
  ClearMessageRow(program_);
  SortListing(s_.DirEntries, s_.DirSortKey);
  // After sorting, the old index may belong to another entry, so the cursor starts at the top.
  s_.DirCursor = 0;
  DrawCleared();
  return Outcome::Stay;
}

// The settings screen; a new height, colours or column count draw the whole screen again.
BrowserScreen::Outcome BrowserScreen::Settings(Key) {
  // Copied before the settings screen runs, because it works on the same state and the old values
  // are needed for the comparison.
  const int rows = s_.ScreenRows, fore = s_.ForeColor, back = s_.BackColor;
  const int columns = s_.DirColumnsMinusOne;
  SettingsScreen(program_);
  if (rows == s_.ScreenRows && fore == s_.ForeColor && back == s_.BackColor &&
      columns == s_.DirColumnsMinusOne) {
    DrawBottomRows();
    return Outcome::Stay;
  }
  DrawAgain();
  return Outcome::Stay;
}

}  // namespace tolvar
