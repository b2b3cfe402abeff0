/*
 * Takes an address from the marked text to an outside command, with a file between the two steps.
 * Grabbing runs a key loop over UrlLine and writes the outcome to the file; running reads that
 * file and never looks at UrlLine. Within a grab, a blank UrlLine is the signal that nothing is to
 * be written.
 */
#include "output/address_line.h"

#include <optional>
#include <string>

#include "output/item_region.h"
#include "output/output_reports.h"
#include "output/outside_command.h"
#include "output/url_file.h"
#include "output/url_line_editor.h"
#include "program/frame.h"
#include "text/basic_text.h"

namespace tolvar {
namespace {

void EditUrlLine(Program& program) {
  State& s = program.state;
  const int row = s.ScreenRows;
  std::optional<UrlLineEditor> editor =
      UrlLineEditor::Start(s.UrlLine, std::string(TrimRight(ItemLineText(program, s.MarkTop + 1))));
  // With no editor started, UrlLine keeps its text, and GrabAddress decides by that text alone.
  if (!editor) return;
  ShowBar(program, row,
          "Edit URL - [INS]:Join Next Line  /  [insert_letter] [DEL] [BSP] [ENTER] [ESC]");
  for (;;) {
    ShowBar(program, row, editor->Shown());
    program.console.Locate(row, editor->CursorColumn());
    switch (editor->Press(program.console.WaitKey())) {
      case UrlLineEditor::Outcome::kGoesOn:
        break;
      case UrlLineEditor::Outcome::kAccepted:
        s.UrlLine = editor->Result();
        return;
      case UrlLineEditor::Outcome::kCancelled:
        ShowStatusLine(program);
        // GrabAddress gets no result code: clearing the line is what stops it from writing after
        // ESC.
        s.UrlLine.clear();
        return;
      case UrlLineEditor::Outcome::kEmptied:
        s.UrlLine.clear();
        return;
    }
  }
}

}  // namespace

void GrabAddress(Program& program) {
  State& s = program.state;
  EditUrlLine(program);
  if (Trim(s.UrlLine).empty()) return;
  if (const int error = WriteUrlFile(program.files, s.UrlLine); error != dos_error::kNone) {
    ReportToolDiskError(program, error, std::string(kUrlFileName) + " not written");
  }
}

void RunAddressCommand(Program& program) {
  const std::optional<std::string> address = ReadUrlFile(program.files);
  if (!address) {
    program.ErrorBeep();
    return;
  }
  RunOutsideCommand(program, AddressCommandLine(*address));
}

}  // namespace tolvar
