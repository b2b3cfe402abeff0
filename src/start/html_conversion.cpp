#include "start/html_conversion.h"

#include "program/long_work.h"
#include "program/path_splitter.h"
#include "start/html_detection.h"

namespace tolvar {
namespace {

enum class Conversion { Done, NoInterpreter, NoOutput };

// The question screen; "a" takes the page as it is.
void AskToConvert(Program& program) {
  Console& console = program.console;
  State& s = program.state;
  program.NormalColors();
  console.ClearScreen();
  console.NewLine();
  console.NewLine();
  console.PrintLine(" File " + s.SourceFile + " apparently HTML formattet -");
  console.PrintLine(" press  -- [any key] to invoke");
  console.PrintLine("           (external!) HTML-interpreter,");
  console.PrintLine("        -- [a] to load as is (ASCCI),");
  console.Print("        -- or [ESC] to exit          ==>");
  const Key key = console.WaitKey();
  console.NewLine();
  if (key == keys::Esc) program.End();
  if (key.IsLetter('a')) {
    s.TypeHtml = TypeHtml::Text;
    console.PrintLine(" (No HTML interpretation)");
  }
}

bool HoldsText(const DosFiles& files, const std::string& name) {
  OpenedFile opened = files.OpenRead(name);
  return opened.error == dos_error::kNone && opened.file.Size() > 0;
}

// Runs "HTMSTRIP  page output" with both names as host paths. Only a non-empty output from
// a converter that reports success counts; anything else it left is removed.
Conversion RunConverter(Program& program, const std::string& output) {
  const LongWork work(program);
  const DosFiles& files = program.files;
  const HostName page = files.ToHost(program.state.SourceFile);
  const HostName text = files.ToHost(output);
  if (page.error != dos_error::kNone || text.error != dos_error::kNone) return Conversion::NoOutput;
  // The page itself under the output's name would be deleted before it is read.
  if (page.path == text.path) return Conversion::NoOutput;
  // A leftover output (or a link by that name) goes first, so that the converter writes a
  // new file and an old one is never taken for its work.
  const int removed = files.Remove(output);
  if (removed != dos_error::kNone && removed != dos_error::kFileNotFound)
    return Conversion::NoOutput;
  // A converter that is missing is told as such, not as a page it could not convert.
  if (!program.shell.Finds("HTMSTRIP")) return Conversion::NoInterpreter;
  // The blank in the command makes the two blanks after the program name.
  const int status = program.RunOutside("HTMSTRIP ", {page.path, text.path});
  if (status == -1) return Conversion::NoInterpreter;
  if (status == 0 && HoldsText(files, output)) return Conversion::Done;
  files.Remove(output);
  return Conversion::NoOutput;
}

void ReportNoInterpreter(Program& program) {
  Console& console = program.console;
  program.state.ErrorFlag = 0;
  program.ErrorBeep();
  console.NewLine();
  console.PrintLine(" No HTML interpreter \"HTMSTRIP.exe\" available ! ");
  console.Print(" [any key] to continue - [ESC]:exit ");
}

void ReportNoOutput(Program& program) {
  Console& console = program.console;
  program.ErrorBeep();
  const int row = console.CursorRow();
  console.ClearRow(row);
  console.PrintAt(row, 2,
                  "File not HTML or other file error - show as ASCII [any key] - [ESC]: exit ");
}

void Convert(Program& program) {
  State& s = program.state;
  const std::string output = s.CurrentDir + kConvertedTextName;
  const Conversion result = RunConverter(program, output);
  if (result == Conversion::Done) {
    s.FileSpec = s.SourceFile;
    s.SourceFile = output;
    SplitFileSpec(program);
    return;
  }
  program.NormalColors();
  if (result == Conversion::NoInterpreter)
    ReportNoInterpreter(program);
  else
    ReportNoOutput(program);
  s.TypeHtml = TypeHtml::Text;
  if (program.console.WaitKey() == keys::Esc) program.End();
}

}  // namespace

void ConvertHtmlSource(Program& program) {
  State& s = program.state;
  if (s.TypeHtml == TypeHtml::Converted) s.TypeHtml = TypeHtml::Text;
  if (FileLooksLikeHtml(program.files, s.SourceFile)) s.TypeHtml = TypeHtml::Converted;
  if (s.TypeHtml != TypeHtml::Converted) return;
  AskToConvert(program);
  if (s.TypeHtml == TypeHtml::Converted) Convert(program);
}

}  // namespace tolvar
