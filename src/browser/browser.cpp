/*
 * Runs the directory browser until a file is chosen or the user leaves. The listing is read first,
 * then a loop takes one key at a time, looks it up in a single key table and runs the member
 * function found there. That table also supplies the help row, so keys and help stay in step.
 * Handlers return an outcome, and Leave ends the loop with whatever chosen_ then holds.
 */
#include "browser/browser.h"

#include <cstdint>

#include "browser/browser_screen.h"
#include "listing/dir_listing.h"
#include "program/frame.h"
#include "program/screen_height.h"

namespace tolvar {

std::string BrowseForSource(Program& program) {
  ListDirectoryTelling(program);
  return BrowserScreen(program).Run();
}

BrowserScreen::BrowserScreen(Program& program)
    : program_(program), s_(program.state), console_(program.console) {}

std::string BrowserScreen::Run() {
  FitScreenRows(program_);
  DrawFull();
  for (;;) {
    // Flushing drops keys typed ahead during the last command; a key held in pendingKey_ survives
    // it and is taken without waiting.
    console_.FlushKeys();
    const std::optional<Key> key = pendingKey_ ? pendingKey_ : console_.WaitKeyOrResize();
    pendingKey_.reset();
    // A display made smaller or larger meanwhile.
    if (FitScreenRows(program_)) DrawAgain();
    // Runs after the refit, so a command works on the current screen size; a wake-up without a key
    // just loops.
    if (key && Command(*key) == Outcome::Leave) return chosen_;
  }
}

const std::vector<BrowserScreen::KeyRow>& BrowserScreen::KeyTable() {
  using namespace keys;
  // Each row needs either run or onFile, as Command calls onFile unchecked when run is null. Row
  // order is also the order of the help row.
  static const std::vector<KeyRow> table = [] {
    std::vector<KeyRow> rows = {
        {F3, &BrowserScreen::SortMenu, nullptr, "F3:sort"},
        {F4, nullptr, &BrowserScreen::Copy, "F4:copy"},
        {F5, nullptr, &BrowserScreen::RunEditor, "F5:edit"},
        {Del, nullptr, &BrowserScreen::Delete, "DEL:delete"},
        {F6, nullptr, &BrowserScreen::RunHookIn, "F6:hook-in"},
        {F7, nullptr, &BrowserScreen::Rename, "F7:name"},
        {F8, &BrowserScreen::Settings, nullptr, "F8:setup"},
        {F9, nullptr, &BrowserScreen::Print, "F9:print"},
        {CtrlF3, nullptr, &BrowserScreen::RunHook2},
        {F1, &BrowserScreen::ToggleHeader},
        {F2, &BrowserScreen::NextFileType},
        {CtrlF1, &BrowserScreen::RunCommandShell},
        {CtrlF2, &BrowserScreen::ToggleReplacements},
        {Enter, &BrowserScreen::Select},
        {Esc, &BrowserScreen::Exit},
        {CtrlBackspace, &BrowserScreen::EndProgram},
    };
    for (Key move : {Down, Up, Right, Left, PgDn, PgUp, Home, End})
      rows.push_back({move, &BrowserScreen::Move});
    // Ctrl+M is ENTER.
    for (uint8_t code = 1; code <= 26; ++code)
      if (code != Enter.code) rows.push_back({Key::Char(code), &BrowserScreen::SwitchDrive});
    return rows;
  }();
  return table;
}

std::string BrowserScreen::HelpRow() {
  std::string row;
  for (const KeyRow& key : KeyTable()) {
    // Rows without help text work but are not shown; the row begins "F3:sort  F4:copy".
    if (key.help.empty()) continue;
    if (!row.empty()) row += "  ";
    row += key.help;
  }
  return row;
}

// Keys not in the table are passed over.
BrowserScreen::Outcome BrowserScreen::Command(Key key) {
  for (const KeyRow& row : KeyTable()) {
    if (row.key != key) continue;
    if (row.run) return (this->*row.run)(key);
    if (DirEntry* entry = SelectedFile()) {
      (this->*row.onFile)(*entry);
    } else {
      // File commands need a selected file; without one they only beep.
      program_.ErrorBeep();
    }
    return Outcome::Stay;
  }
  return Outcome::Stay;
}

BrowserScreen::Outcome BrowserScreen::Select(Key) {
  return view_.OnDirectoryLine() ? DirUpPrompt() : Choose();
}

BrowserScreen::Outcome BrowserScreen::Exit(Key) {
  // chosen_ is left untouched here, so this flag is what marks the exit.
  s_.ExitRequest = 1;
  return Outcome::Leave;
}

// Relies on End never returning, as no outcome is given.
BrowserScreen::Outcome BrowserScreen::EndProgram(Key) { program_.End(); }

BrowserScreen::Outcome BrowserScreen::ToggleHeader(Key) {
  s_.ShowHeader = s_.ShowHeader == ShowHeader::Summary ? ShowHeader::All : ShowHeader::Summary;
  DrawBottomRows();
  return Outcome::Stay;
}

BrowserScreen::Outcome BrowserScreen::ToggleReplacements(Key) {
  s_.ReplaceActive = s_.ReplaceActive == 0 ? 1 : 0;
  program_.ConfirmBeep();
  return Outcome::Stay;
}

BrowserScreen::Outcome BrowserScreen::Move(Key key) {
  if (view_.OnDirectoryLine()) {
    if (key == keys::Up || key == keys::Left || key == keys::PgUp) return Outcome::Stay;
    // Any other movement key, even End, only steps down into the list.
    s_.DirCursor = 0;
    DrawFull();
    return Outcome::Stay;
  }
  // Taken before the move, so the entry left behind can be redrawn unselected.
  const int before = view_.Index();
  bool scrolled = false;
  if (key == keys::Down)
    scrolled = view_.Down();
  else if (key == keys::Right || key == keys::PgDn)
    scrolled = view_.Forward();
  else if (key == keys::Up)
    scrolled = view_.Up();
  else if (key == keys::Left || key == keys::PgUp)
    scrolled = view_.Back();
  else if (key == keys::Home)
    view_.Home();
  else if (key == keys::End)
    view_.End();

  // A scroll redraws the whole list; otherwise just the rows that changed, and nothing if the
  // selection stayed put.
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
  return Outcome::Stay;
}

}  // namespace tolvar
