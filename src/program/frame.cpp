#include "program/frame.h"

#include <optional>

#include "text/basic_text.h"
#include "text/shown_text.h"

namespace tolvar {
namespace {

// Where the status line's " SPACE:Keys" begins.
constexpr int kStatusHintColumn = 69;

// The source as the status line names it: a series member whose name its field had to
// shorten under that field, as the browser shows it, so that members are told apart.
std::string ShownSource(const State& s) {
  const size_t item = static_cast<size_t>(s.CurrentItem);
  if (!s.SeriesActive || item < 1 || item >= s.SeriesFiles.size()) return s.SourceFile;
  const SeriesMember& member = s.SeriesFiles[item];
  if (!member.shortened || s.SourceFile != s.SeriesDir + member.name) return s.SourceFile;
  return s.SeriesDir + std::string(TrimRight(member.field));
}

}  // namespace

void ShowTitleLine(Program& program) {
  Console& console = program.console;
  program.NormalColors();
  console.ClearScreen();
  console.PrintAt(1, 2, kProgramTitle);
  ShowBar(program, 2);
}

void ShowStatusLine(Program& program) {
  State& s = program.state;
  if (const std::optional<SourceType> type = SourceTypeOf(s))
    s.FileTypeName =
        *type == SourceType::Series && !s.Maildir.empty() ? "Maildir" : SourceTypeName(*type);

  std::string text =
      s.SeriesActive ? "File#" + PrintedNumber(s.CurrentItem) + " of" + PrintedNumber(s.SeriesCount)
                     : "Msg.#" + PrintedNumber(s.CurrentItem) + " of" + PrintedNumber(s.ItemCount);
  text += " Type: " + s.FileTypeName + "  File: " + ShownName(ShownSource(s));
  // The hint covers columns 69 to 79 and column 80 stays blank.
  ShowBar(program, s.ScreenRows, CutScreenText(text, kStatusHintColumn - 2));
  program.console.PrintAt(s.ScreenRows, kStatusHintColumn, " SPACE:Keys");
  program.NormalColors();
  program.console.Locate(1, 1);
}

void ClearMessageRow(Program& program) { ShowBar(program, program.state.ScreenRows); }

void ShowBar(Program& program, int row, std::string_view text) {
  program.HighlightColors();
  program.console.ClearRow(row);
  program.console.Locate(row, 2);
  program.console.Print(CutScreenText(text, Console::kColumns - 1));
}

void ReportDiskError(Program& program, int error, std::string_view prompt) {
  ClearMessageRow(program);
  program.console.Print(error == dos_error::kDiskNotReady
                            ? "Disk not available ! (Floppy door open ?) "
                            : "Inaccessible Target Disk/File/Diretory ! ");
  program.console.Print(prompt);
  program.console.WaitKey();
  ClearMessageRow(program);
}

std::string ShortenedName(std::string_view name, size_t limit, size_t keep) {
  std::string shown = ShownName(name);
  if (ScreenColumns(shown) <= limit) return shown;
  return "..." + ScreenTextTail(shown, keep);
}

}  // namespace tolvar
