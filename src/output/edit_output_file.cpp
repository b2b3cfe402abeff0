/*
 * Lets the user settle on a file and opens it in the outside editor. Control runs from the long
 * item warning through the choice of file to the host path and the editor run; declining at either
 * question ends it early, and each way out redraws the status line. The choice is kept in
 * State.OutputFile, the same field a reply file's name is held in.
 */
#include "output/edit_output_file.h"

#include <string>

#include "output/output_reports.h"
#include "output/outside_command.h"
#include "program/frame.h"
#include "program/path_splitter.h"
#include "text/basic_text.h"

namespace tolvar {
namespace {

// The name the offer shows, and where its keys stand.
constexpr size_t kNameLimit = 23;
constexpr int kKeysColumn = 37;

bool LongItemWarningPassed(Program& program) {
  const State& s = program.state;
  if (!s.LongItem || s.MarkTop <= 0) return true;
  program.console.Print(
      "LONG item, may have truncated lines, best to edit apart / continue:[ENTER]");
  return program.console.WaitKey() == keys::Enter;
}

// OutputFile, or another name typed; false when the user leaves.
bool ChooseFileToEdit(Program& program) {
  State& s = program.state;
  for (;;) {
    ClearMessageRow(program);
    program.console.Print("Edit file: " + ShortenedName(s.OutputFile, kNameLimit, kNameLimit - 3));
    program.console.PrintAt(s.ScreenRows, kKeysColumn, " ok:[ENTER] - other:[SPace] - Exit:[ESC] ");
    const Key key = program.console.WaitKey();
    program.NormalColors();
    if (key == keys::Esc) return false;
    if (key == keys::Enter) return true;
    // A key that is none of the three offered draws the offer again.
    if (key != keys::Space) continue;
    ClearMessageRow(program);
    const std::string typed =
        TypedFileName(program.console.ReadLine("Edit [d:\\path\\] FILEname : "));
    // An empty answer counts as leaving, so OutputFile keeps its old name.
    if (typed.empty()) return false;
    s.OutputFile = WithCurrentDir(typed, s.CurrentDir);
    return true;
  }
}

}  // namespace

void EditOutputFile(Program& program) {
  State& s = program.state;
  ClearMessageRow(program);
  if (!LongItemWarningPassed(program)) {
    ShowStatusLine(program);
    return;
  }
  // Blanks alone count as empty here, which the plain empty test in EditorCommandLine would let
  // through. The default is stored in the state, so it stays set afterwards.
  if (Trim(s.EditorCommand).empty()) s.EditorCommand = "EDIT";
  if (!ChooseFileToEdit(program)) {
    ShowStatusLine(program);
    return;
  }
  const HostName host = program.files.ToHost(s.OutputFile);
  if (host.error != dos_error::kNone) {
    ReportToolDiskError(program, host.error, "File not edited");
  } else {
    RunOutsideCommand(program, EditorCommandLine(s.EditorCommand, host.path));
  }
  ShowStatusLine(program);
}

}  // namespace tolvar
