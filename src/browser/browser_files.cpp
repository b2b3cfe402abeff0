// The browser's commands on the file under the cursor: rename, delete, print, and the
// outside programs (editor, HOOK-IN, HOOK2, command shell).
#include <algorithm>

#include "browser/browser_screen.h"
#include "listing/dir_entry.h"
#include "listing/distinct_names.h"
#include "platform/line_reader.h"
#include "program/frame.h"
#include "program/long_work.h"
#include "program/path_splitter.h"
#include "text/basic_text.h"
#include "text/shown_text.h"

namespace tolvar {
namespace {

constexpr size_t kNameField = 12;
// What the delete question leaves for the name on the bottom row, "..." included.
constexpr size_t kDeleteNameRoom = 51;

// A new name for a file of the listed directory: a name of at most 12 characters that
// neither leaves the directory nor stands for several files.
bool IsPlainNewName(std::string_view name) {
  return !name.empty() && ScreenColumns(name) <= kNameField &&
         name.find_first_of("\\/:*?") == std::string_view::npos && name != "." && name != "..";
}

enum class Printed { Done, NotReady, OntoItself };

// Sends the file's lines to the printer, each with CR LF, as far as the file reached when
// printing began: what is added meanwhile (by a print command that writes into it) is left.
// A port whose output is the file itself is refused before anything is written.
Printed PrintFile(Program& program, const std::string& name) {
  OpenedFile opened = program.files.OpenRead(name);
  const int64_t length = opened.file.Size();
  if (opened.error != dos_error::kNone || length < 0) return Printed::NotReady;
  // Opened only for a file that can be read, so no print command is started for nothing.
  std::unique_ptr<PrinterStream> printer = program.devices.OpenPrinter(program.state.PrinterPort);
  if (!printer) return Printed::NotReady;
  if (printer->WritesInto(opened.file)) return Printed::OntoItself;
  ClearMessageRow(program);
  LongWork work(program);
  LineReader reader(opened.file, LongLines::Parts);
  std::string_view line;
  for (int64_t start = 0; start < length && reader.NextView(line); start = reader.Position()) {
    line = line.substr(0, static_cast<size_t>(std::min<int64_t>(line.size(), length - start)));
    // A line longer than the reader's buffer comes in parts and gets one line end.
    const bool lineEnds = !reader.LineGoesOn() || reader.Position() >= length;
    if (!printer->Write(std::string(line) + (lineEnds ? "\r\n" : ""))) return Printed::NotReady;
    work.Progress(reader.Position(), length);
  }
  return printer->Close() && !reader.Failed() ? Printed::Done : Printed::NotReady;
}

}  // namespace

// The entry under the cursor when it names a file or directory; not the directory line, an
// empty listing's blank entry, a deleted entry, "." or "..".
DirEntry* BrowserScreen::SelectedFile() {
  if (view_.OnDirectoryLine()) return nullptr;
  DirEntry& entry = s_.DirEntries[view_.Index()];
  if (IsBlankEntry(entry) || entry.name.empty() || entry.name == "." || entry.name == "..")
    return nullptr;
  return &entry;
}

void BrowserScreen::Rename(DirEntry& entry) {
  const std::string oldName = FullName(entry);
  s_.FileSpec.clear();
  program_.ConfirmBeep();
  ClearMessageRow(program_);
  console_.Print("Rename: " + ShownName(oldName));
  const std::string answer = TypedFileName(console_.ReadLine(" new: "));
  if (!IsPlainNewName(answer)) {
    program_.ErrorBeep();
  } else if (program_.files.Rename(oldName, s_.CurrentDir + answer) != dos_error::kNone) {
    // Nothing changed on disk, so the entry keeps its old name.
    program_.ErrorBeep();
  } else {
    SetNameField(entry, answer);
    entry.name = answer;
    KeepRenamedFieldDistinct(s_.DirEntries, entry);
  }
  DrawListArea();
  DrawBottomRows();
}

void BrowserScreen::Delete(DirEntry& entry) {
  const std::string_view field = NameFieldOf(entry);
  const std::string shown = ShortenedName(s_.CurrentDir + std::string(TrimRight(field)),
                                          kDeleteNameRoom, kDeleteNameRoom - 3);
  program_.ConfirmBeep();
  ClearMessageRow(program_);
  console_.Print("Delete: " + shown + " - confirm: [y]es ! ");
  const char answer = console_.WaitKey().Lower();
  DrawBottomRows();
  if (answer != 'y') return;
  if (program_.files.Remove(FullName(entry)) != dos_error::kNone) {
    program_.ErrorBeep();
    return;
  }
  // The listing is not read again: the entry keeps its place, and the used bytes their sum.
  entry.text = std::string(kDeletedEntry);
  entry.name.clear();
  DrawEntry(view_.Index(), true);
  PlaceCursor();
}

void BrowserScreen::Print(DirEntry& entry) {
  s_.FileSpec.clear();
  const Printed printed = PrintFile(program_, FullName(entry));
  if (printed == Printed::Done) return;
  program_.ErrorBeep();
  ClearMessageRow(program_);
  console_.Print(
      printed == Printed::OntoItself
          ? "Printer writes into this very file - not printed !    [any key to continue] "
          : "Printer not ready - adjust, and repeat command !      [any key to continue] ");
  console_.WaitKey();
  DrawBottomRows();
}

void BrowserScreen::RunEditor(DirEntry& entry) {
  if (Trim(s_.EditorCommand).empty()) s_.EditorCommand = "EDIT";
  RunOnEntry(s_.EditorCommand, entry);
}

void BrowserScreen::RunHookIn(DirEntry& entry) { RunOnEntry("HOOK-IN", entry); }

// `command` (trusted text) with the entry's host path as its one argument.
void BrowserScreen::RunOnEntry(std::string_view command, const DirEntry& entry) {
  const HostName host = program_.files.ToHost(FullName(entry));
  if (host.error != dos_error::kNone) {
    program_.ErrorBeep();
    return;
  }
  s_.DirCursor = view_.Index();
  program_.NormalColors();
  console_.ClearScreen();
  program_.RunOutside(command, {host.path});
  DrawCleared();
}

// HOOK2 gets the entry's name and up to two more arguments the user types.
void BrowserScreen::RunHook2(DirEntry& entry) {
  const int bottom = s_.ScreenRows;
  program_.HighlightColors();
  ClearMessageRow(program_);
  console_.Print("[HOOK2 + " + ShownName(entry.name) + " + %2 + %3] ");
  const std::string second(Trim(console_.ReadLine("Enter %2: ")));
  console_.Locate(bottom, 61);
  const std::string third(Trim(console_.ReadLine("Enter %3: ")));
  std::vector<std::string> args = {HostComponent(entry.name)};
  for (const std::string& answer : {second, third})
    if (!answer.empty()) args.push_back(answer);
  s_.DirCursor = view_.Index();
  program_.NormalColors();
  console_.ClearScreen();
  program_.RunOutside("HOOK2", args);
  DrawCleared();
}

BrowserScreen::Outcome BrowserScreen::RunCommandShell(Key) {
  s_.DirCursor = view_.OnDirectoryLine() ? 0 : view_.Index();
  program_.NormalColors();
  console_.ClearScreen();
  program_.RunCommandShell();
  DrawCleared();
  return Outcome::Stay;
}

}  // namespace tolvar
