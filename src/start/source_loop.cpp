#include "start/source_loop.h"

#include <optional>
#include <utility>

#include "browser/browser.h"
#include "listing/dir_listing.h"
#include "maildir/maildir_members.h"
#include "mailfile/index_access.h"
#include "platform/opened_source.h"
#include "program/frame.h"
#include "program/path_splitter.h"
#include "program/screen_height.h"
#include "reader/reader.h"
#include "rewrite/rewrite_completion.h"
#include "start/format_menu.h"
#include "start/main_trap.h"
#include "start/source_preparation.h"
#include "start/viewer_tool_wiring.h"
#include "text/basic_text.h"

namespace tolvar {
namespace {

constexpr const char* kChooseHint = "[ENTER] - Other: any key - Exit:[ESC] ";
// The busy mark: three characters 254.
constexpr const char* kBusyMark = "\xFE\xFE\xFE";

bool Contains(const std::string& text, char c) { return text.find(c) != std::string::npos; }

// The drive a typed name is on is not mapped: a disk that is not ready.
bool DriveNotReady(const DosFiles& files, const std::string& name) {
  char drive = name.size() >= 2 && name[1] == ':' ? name[0] : files.CurrentDrive();
  return !files.Drives().Root(drive).has_value();
}

}  // namespace

void MainErrorTrap(Program& program, int error) {
  program.state.ErrorFlag = 1;
  ReportDiskError(program, error, "   [any key to continue] ");
}

SourceLoop::SourceLoop(Program& program)
    : program_(program), tools_(BuiltViewerTools()), s_(program.state), console_(program.console) {}

void SourceLoop::Run() {
  for (;;) {
    BeginOuterPass();
    Next next = s_.SourceFile.empty() ? SourcePrompt() : ChosenSource();
    while (next == Next::Inner) next = InnerPass();
  }
}

void SourceLoop::BeginOuterPass() {
  // A check made for the pass before is not trusted: the browser's commands may have changed
  // the file since.
  checked_.reset();
  s_.LongItem = 0;
  FitScreenRows(program_);
  ShowBar(program_, s_.ScreenRows - 1);
  program_.NormalColors();
  console_.ClearRow(s_.ScreenRows);
  console_.Locate(s_.ScreenRows, 2);
}

SourceLoop::Next SourceLoop::ChosenSource() {
  if (s_.DirectSource) s_.FileSpec.clear();
  if (!s_.FileSpec.empty()) return ConfirmSource();
  if (s_.DirectSource) TakeCommandLineSource();
  return Next::Inner;
}

SourceLoop::Next SourceLoop::ConfirmSource() {
  if (s_.SourceFile.ends_with(':')) s_.SourceFile += '\\';
  if (s_.SourceFile.ends_with('\\')) s_.SourceFile += "*.*";
  console_.Print("Source: " + ShortenedName(s_.SourceFile, 31, 23));
  console_.PrintAt(s_.ScreenRows, 42, kChooseHint);
  const Key key = console_.WaitKey();
  if (key == keys::Esc) program_.End();
  if (key != keys::Enter) {
    // Another choice: the browser, which a series still active would skip.
    s_.FileSpec = s_.CurrentDir + "*.*";
    s_.SourceFile.clear();
    s_.SeriesActive = 0;
    s_.SeriesMode = SeriesMode::None;
  }
  return Next::Inner;
}

void SourceLoop::TakeCommandLineSource() {
  // A pattern is listed as it stands; only a plain name is tried as a file.
  const bool pattern = s_.SourceFile.find_first_of("*?") != std::string::npos;
  if (!pattern && !s_.SourceFile.ends_with('\\') && !IsMaildir(program_.files, s_.SourceFile)) {
    OpenedSource source = OpenedSource::Open(program_.files, s_.SourceFile);
    if (source.WhatFound() == OpenedSource::Found::Empty) {
      TellEmptyFile();
      s_.SourceFile = DirectoryOf(s_.SourceFile) + "*.*";
    } else if (source.WhatFound() == OpenedSource::Found::Error) {
      MainErrorTrap(program_, source.Error());
      s_.ErrorFlag = 0;
      s_.SourceFile += "\\*.*";
    } else {
      checked_ = std::move(source);
    }
  }
  SplitFileSpec(program_, s_.SourceFile);
  s_.SeriesDir = s_.CurrentDir;
  s_.SeriesRoot = s_.SpecRoot;
  s_.SeriesExt = s_.SpecExt;
  s_.FileSpec = s_.SourceFile;
  // A pattern (a directory among them) is listed by the browser next: listing it here too
  // would read the directory twice.
  if (s_.SeriesActive)
    ListSeries(program_);
  else if (!Contains(s_.SourceFile, '*'))
    ListDirectoryTelling(program_);
  s_.FileSpec = Contains(s_.SourceFile, '*') ? s_.SourceFile : std::string();
  s_.DirectSource = 0;
}

SourceLoop::Next SourceLoop::SourcePrompt() {
  if (s_.FileSpec.empty()) {
    SplitFileSpec(program_, "");
    s_.FileSpec = s_.CurrentDir + "*.*";
  }
  if (s_.FileSpec.ends_with('\\')) s_.FileSpec += "*.*";
  console_.Print("Source: " + ShortenedName(s_.FileSpec, 26, 23));
  console_.PrintAt(s_.ScreenRows, 37, kChooseHint);
  const Key key = console_.WaitKey();
  console_.ClearRow(s_.ScreenRows);
  if (key == keys::Esc) program_.End();
  if (key == keys::Enter) return Next::Inner;
  return TargetInput();
}

SourceLoop::Next SourceLoop::TargetInput() {
  const DosFiles& files = program_.files;
  ShowBar(program_, s_.ScreenRows - 1,
          "Input [d:]\\path\\[filename.ext] *WITH* trailing '\\' backslash !");
  program_.NormalColors();
  console_.ClearRow(s_.ScreenRows);
  const std::string answer = TypedFileName(console_.ReadLine(" New Target: "));

  if (answer.empty()) {
    SplitFileSpec(program_, "");
    s_.FileSpec = s_.CurrentDir + "*.*";
  } else if (answer.ends_with(':')) {
    SplitFileSpec(program_, answer + "\\");
    s_.FileSpec = s_.CurrentDir + "*.*";
    return Next::Outer;
  } else if (DriveNotReady(files, answer)) {
    ReportDiskError(program_, dos_error::kDiskNotReady, "   [any key to continue] ");
    return Next::Outer;
  } else if (!answer.ends_with('\\')) {
    if (files.FileExists(answer) || IsMaildir(files, answer)) {
      // Named with its drive and directory, as every other way of choosing it names it.
      s_.SourceFile = files.FullName(answer);
      SplitFileSpec(program_, s_.SourceFile);
      s_.FileSpec.clear();
    } else if (files.DirectoryExists(answer)) {
      SplitFileSpec(program_, answer + "\\");
      s_.FileSpec = s_.CurrentDir + "*.*";
    } else {
      return RefuseTarget(answer, " - no File or Path with that name ! ");
    }
  } else if (files.DirectoryExists(answer.substr(0, answer.size() - 1))) {
    SplitFileSpec(program_, answer);
    s_.FileSpec = s_.CurrentDir + "*.*";
  } else {
    return RefuseTarget(answer, " - no Path with that name ! ");
  }
  console_.ClearRow(s_.ScreenRows);
  console_.PrintAt(s_.ScreenRows, 2, std::string(kBusyMark) + " ");
  return Next::Inner;
}

void SourceLoop::TellEmptyFile() {
  program_.ErrorBeep();
  ShowBar(program_, s_.ScreenRows,
          "File " + ShortenedName(s_.SourceFile, 40, 37) + " is empty !   [any key to continue] ");
  console_.WaitKey();
  program_.NormalColors();
  console_.ClearRow(s_.ScreenRows);
}

// What the opening did with a rewrite that a stop left unfinished, before anything is read.
void SourceLoop::TellSettlement(const Settlement& settlement) {
  if (settlement.message.empty()) return;
  program_.ErrorBeep();
  ShowMessageForKey(program_, settlement.message);
  program_.NormalColors();
  console_.ClearRow(s_.ScreenRows);
}

SourceLoop::Next SourceLoop::RefuseTarget(const std::string& answer, const char* why) {
  console_.ClearRow(s_.ScreenRows);
  program_.ErrorBeep();
  console_.PrintAt(s_.ScreenRows, 2, answer + why);
  console_.WaitKey();
  return Next::Outer;
}

SourceLoop::Next SourceLoop::InnerPass() {
  s_.ExitRequest = 0;
  s_.LongItem = 0;
  // A series without a source (a series switch of an unknown kind) is none: the browser
  // shows its directory instead of the source prompt coming again and again.
  if (s_.SeriesActive && s_.SourceFile.empty()) {
    s_.SeriesActive = 0;
    s_.SeriesMode = SeriesMode::None;
    s_.FileSpec = s_.CurrentDir + "*.*";
  }
  if (!s_.SeriesActive) ChooseInBrowser();
  if (s_.ExitRequest) {
    ShowBar(program_, s_.ScreenRows, "[ESC] to exit Tolvar, any other key to continue ");
    const Key key = console_.WaitKey();
    program_.NormalColors();
    if (key == keys::Esc) program_.End();
    s_.SourceFile.clear();
    s_.FileSpec.clear();
    return Next::Outer;
  }
  if (s_.SourceFile.empty()) {
    s_.FileSpec = s_.CurrentDir + "*.*";
    return Next::Outer;
  }
  if (!s_.SeriesActive && IsMaildir(program_.files, s_.SourceFile)) {
    ShowSourceName();
    PrepareMaildir(program_);
    return ReadUntilLeft();
  }
  if (!s_.SeriesActive) {
    const Settlement settlement = SettleStoppedRewrites(program_.files, s_.SourceFile);
    // What it finished or undid may have written the source: the check is made anew.
    if (settlement.what != Settled::Nothing) checked_.reset();
    TellSettlement(settlement);
  }
  if (OpenSource() == Next::Outer) return Next::Outer;
  if (s_.SourceFile.empty()) return Next::Inner;  // an empty file: the browser on its directory

  ShowSourceName();
  s_.FileSpec = s_.SourceFile;
  DeriveIndexName(program_);
  // A message file opened inside a Maildir is read without an index: nothing is written there.
  if (IsMaildirFolder(program_.files, DirectoryOf(s_.SourceFile))) {
    s_.IndexFile.clear();
    s_.IndexState = IndexState::None;
  }
  if (s_.IndexState != IndexState::ToLoad) {
    s_.IndexState = IndexState::None;
    if (FormatMenu(program_) == FormatChoice::Back) return Next::Outer;
    console_.ClearRow(s_.ScreenRows);
    console_.PrintAt(s_.ScreenRows, 2, kBusyMark);
    if (s_.SourceFile.empty()) return Next::Outer;
    PrepareSource(program_);
    if (s_.SourceFile.empty()) return Next::Outer;
  }
  return ReadUntilLeft();
}

void SourceLoop::ShowSourceName() {
  ShowBar(program_, s_.ScreenRows - 1, s_.SourceFile);
  program_.NormalColors();
  console_.ClearRow(s_.ScreenRows);
}

SourceLoop::Next SourceLoop::ReadUntilLeft() {
  SourceExit exit = SourceExit::Left;
  do {
    exit = ReadSource(program_, TakeCheckedSource(), tools_);
    if (s_.JumpMode == JumpMode::ListDue) s_.JumpMode = JumpMode::ListFirst;
  } while (exit == SourceExit::ReadAgain);
  s_.ResetItemTables();
  return Next::Inner;
}

// A pattern, or no source at all, opens the browser.
void SourceLoop::ChooseInBrowser() {
  if (s_.FileSpec.empty() && !s_.SourceFile.empty()) {
    if (s_.SourceFile.ends_with(':')) s_.SourceFile += "\\*.*";
    if (Contains(s_.SourceFile, '*')) {
      SplitFileSpec(program_, s_.SourceFile);
      s_.FileSpec = s_.CurrentDir + "*.*";
      s_.SourceFile.clear();
    }
  }
  if (s_.FileSpec.empty() && s_.SourceFile.empty()) {
    s_.FileSpec = "*.*";
    s_.DirCursor = 0;
    s_.SourceFile = BrowseForSource(program_);
  } else if (Contains(s_.FileSpec, '*')) {
    s_.SourceFile = BrowseForSource(program_);
    s_.FileSpec.clear();
  }
}

// A source whose first byte cannot be read is taken as a directory to browse; an empty file
// is told, and its own directory browsed.
SourceLoop::Next SourceLoop::OpenSource() {
  s_.ErrorFlag = 0;
  if (s_.SeriesActive) return Next::Inner;
  OpenedSource source = TakeCheckedSource();
  const OpenedSource::Found found = source.WhatFound();
  if (found == OpenedSource::Found::Readable) {
    checked_ = std::move(source);
    return Next::Inner;
  }
  if (found == OpenedSource::Found::Empty) {
    TellEmptyFile();
    s_.FileSpec = DirectoryOf(s_.SourceFile) + "*.*";
    s_.SourceFile.clear();
    return Next::Inner;
  }
  MainErrorTrap(program_, source.Error());
  if (s_.SourceFile.size() <= 3)
    s_.FileSpec = s_.CurrentDir + "*.*";
  else
    s_.FileSpec = s_.SourceFile + (s_.SourceFile.ends_with('\\') ? "*.*" : "\\*.*");
  s_.SourceFile.clear();
  s_.ErrorFlag = 0;
  s_.SeriesActive = 0;
  s_.SeriesMode = SeriesMode::None;
  return Next::Outer;
}

// A source checked before is taken as it was opened while it is still the file under the
// source's name; otherwise (another source, one the preparation made, one that a rewrite or
// another program replaced since) the name is opened anew.
OpenedSource SourceLoop::TakeCheckedSource() {
  std::optional<OpenedSource> checked = std::exchange(checked_, std::nullopt);
  if (checked && checked->Name() == s_.SourceFile && checked->StillNamed(program_.files))
    return std::move(*checked);
  return OpenedSource::Open(program_.files, s_.SourceFile);
}

}  // namespace tolvar
