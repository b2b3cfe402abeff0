#include "browser/browser.h"

#include <algorithm>
#include <iterator>

#include "browser/browser_screen.h"
#include "listing/dir_listing.h"
#include "program/frame.h"

namespace tolvar {

void ListDirectoryTelling(Program& program) {
  if (const int error = ListDirectory(program)) ReportDiskError(program, error, "[Press any key] ");
}

void Browse(Program& program) {
  if (program.state.SeriesActive) {
    ListSeries(program);
    return;
  }
  ListDirectoryTelling(program);
  if (program.state.DirectSource) return;
  BrowserScreen(program).Run();
}

BrowserScreen::BrowserScreen(Program& program)
    : program_(program), s_(program.state), console_(program.console) {}

void BrowserScreen::Run() {
  DrawFull();
  for (;;) {
    console_.FlushKeys();
    Key key = pendingKey_ ? *pendingKey_ : console_.WaitKey();
    pendingKey_.reset();
    if (Command(key) == Outcome::Leave) return;
  }
}

BrowserScreen::Outcome BrowserScreen::Command(Key key) {
  if (IsMoveKey(key)) {
    Move(key);
    return Outcome::Stay;
  }
  if (key == keys::Enter) return view_.OnDirectoryLine() ? DirUpPrompt() : Choose();
  if (key == keys::Esc) {
    s_.ExitRequest = 1;
    return Outcome::Leave;
  }
  if (key == keys::CtrlBackspace) program_.End();
  if (!key.extended && key.code >= 1 && key.code <= 26) {
    SwitchDrive(key.code);
  } else if (key == keys::F1) {
    s_.ShowHeader = s_.ShowHeader == 0 ? 1 : 0;
    DrawBottomRows();
  } else if (key == keys::F2) {
    NextFileType();
    DrawBottomRows();
  } else if (key == keys::F3) {
    SortMenu();
  } else if (key == keys::F8) {
    Settings();
  } else if (key == keys::CtrlF1) {
    RunCommandShell();
  } else if (key == keys::CtrlF2) {
    s_.ReplaceActive = s_.ReplaceActive == 0 ? 1 : 0;
    program_.ConfirmBeep();
  } else {
    FileCommand(key);
  }
  return Outcome::Stay;
}

// The commands that act on the file under the cursor; without one they only beep.
void BrowserScreen::FileCommand(Key key) {
  const Key fileKeys[] = {keys::F4, keys::F5, keys::F6, keys::F7, keys::F9, keys::Del, keys::CtrlF3};
  if (std::find(std::begin(fileKeys), std::end(fileKeys), key) == std::end(fileKeys)) return;
  DirEntry* entry = SelectedFile();
  if (!entry) {
    program_.ErrorBeep();
    return;
  }
  if (key == keys::F4) Copy(*entry);
  else if (key == keys::F5) RunEditor(*entry);
  else if (key == keys::F6) RunOnEntry("HOOK-IN", *entry);
  else if (key == keys::F7) Rename(*entry);
  else if (key == keys::F9) Print(*entry);
  else if (key == keys::Del) Delete(*entry);
  else RunHook2(*entry);
}

bool BrowserScreen::IsMoveKey(Key key) const {
  for (Key move : {keys::Down, keys::Up, keys::Right, keys::Left, keys::PgDn, keys::PgUp,
                   keys::Home, keys::End})
    if (key == move) return true;
  return false;
}

void BrowserScreen::Move(Key key) {
  if (view_.OnDirectoryLine()) {
    if (key == keys::Up || key == keys::Left || key == keys::PgUp) return;
    s_.DirCursor = 0;
    DrawFull();
    return;
  }
  const int before = view_.Index();
  bool scrolled = false;
  if (key == keys::Down) scrolled = view_.Down();
  else if (key == keys::Right || key == keys::PgDn) scrolled = view_.Forward();
  else if (key == keys::Up) scrolled = view_.Up();
  else if (key == keys::Left || key == keys::PgUp) scrolled = view_.Back();
  else if (key == keys::Home) view_.Home();
  else if (key == keys::End) view_.End();

  if (scrolled) {
    DrawListArea();
  } else if (view_.OnDirectoryLine()) {
    DrawEntry(before, false);
    DrawDirectoryLine(true);
  } else if (view_.Index() != before) {
    DrawEntry(before, false);
    DrawEntry(view_.Index(), true);
  }
  PlaceCursor();
}

}  // namespace tolvar
