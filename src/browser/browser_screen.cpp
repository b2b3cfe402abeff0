// Drawing the browser: the title, the free-space bar, the directory line, the entries in up
// to three columns, the help row and the bottom row.
#include "browser/browser_screen.h"

#include <optional>

#include "program/frame.h"
#include "text/basic_text.h"

namespace tolvar {

void BrowserScreen::DrawFull() {
  // Entries take rows 4 to ScreenRows - 2, so a screen of 25 rows gives a height of 20. The view
  // is new each time and its cursor starts over.
  view_ = ListView(s_.DirCount, s_.ScreenRows - 5, s_.DirColumnsMinusOne + 1);
  ShowTitleLine(program_);
  console_.Print(PrintedNumber(s_.DirFreeBytes) + " bytes free on " + s_.SpecDrive + " --" +
                 PrintedNumber(s_.DirUsedBytes) + " bytes used in this DIR");
  program_.NormalColors();
  DrawDirectoryLine(false);
  // Repeating the Down moves restores the scrolling as well as the entry. DirCursor is then
  // cleared, so a caller that wants the cursor kept must set it before each full drawing.
  view_.Replay(s_.DirCursor);
  s_.DirCursor = 0;
  DrawListArea();
  DrawBottomRows();
  PlaceCursor();
}

void BrowserScreen::DrawCleared() {
  program_.NormalColors();
  console_.ClearScreen();
  DrawFull();
}

void BrowserScreen::DrawAgain() {
  // From the directory line the cursor goes to entry 0, as DirCursor can only name an entry.
  s_.DirCursor = view_.OnDirectoryLine() ? 0 : view_.Index();
  DrawCleared();
}

void BrowserScreen::DrawListArea() {
  program_.NormalColors();
  for (int row = 4; row <= s_.ScreenRows - 2; ++row) console_.ClearRow(row);
  for (int i = view_.First(); i < view_.ShownEnd(); ++i)
    DrawEntry(i, !view_.OnDirectoryLine() && i == view_.Index());
}

void BrowserScreen::DrawEntry(int index, bool current) {
  // An entry outside the shown columns has no place on the screen, and an index past the end of
  // DirEntries must not be read.
  if (!view_.IsShown(index) || index >= static_cast<int>(s_.DirEntries.size())) return;
  current ? program_.HighlightColors() : program_.NormalColors();
  console_.PrintAt(view_.RowOf(index), view_.ColumnOf(index), TrimRight(s_.DirEntries[index].text));
  program_.NormalColors();
}

void BrowserScreen::DrawDirectoryLine(bool current) {
  program_.NormalColors();
  console_.ClearRow(3);
  if (current) program_.HighlightColors();
  console_.PrintAt(3, 2, "Directory: " + ShownName(s_.CurrentDir));
  program_.NormalColors();
}

void BrowserScreen::DrawBottomRows() {
  const int bottom = s_.ScreenRows;
  ShowBar(program_, bottom - 1, HelpRow());
  program_.NormalColors();
  console_.ClearRow(bottom);
  console_.Locate(bottom, 2);
  // "ON " is padded to the width of "OFF", so the file type behind it keeps its column.
  console_.Print(std::string("F1: Header: ") +
                 (s_.ShowHeader != ShowHeader::Summary ? "ON " : "OFF") + "   F2: File Type: ");
  const int typeColumn = console_.CursorColumn();
  console_.PrintAt(bottom, typeColumn, FileTypeText());
  console_.PrintAt(bottom, 65, "Select:[ENTER]");
  PlaceCursor();
}

std::string BrowserScreen::FileTypeText() const {
  const std::optional<SourceType> type = SourceTypeOf(s_);
  if (!type) return {};
  switch (*type) {
    case SourceType::NewsMail:
      return "News/Mail (regular format)";
    case SourceType::Fuzzy:
      return "eMail-File/force separation";
    case SourceType::Html:
      return "Html / ASCII";
    case SourceType::Series:
      break;
  }
  // SpecExt counts only while the root is wild: * and TXT give *.TXT, but NEWS and TXT give NEWS.*
  auto wild = [](const std::string& part) { return part.empty() || part == "*"; };
  if (wild(s_.SpecRoot) && wild(s_.SpecExt)) return "File-series: *.* (all)";
  if (wild(s_.SpecRoot)) return "File-series: *." + s_.SpecExt;
  return "File-series: " + s_.SpecRoot + ".*";
}

void BrowserScreen::PlaceCursor() {
  if (view_.OnDirectoryLine()) {
    console_.Locate(3, std::min(Console::kColumns, 13 + static_cast<int>(s_.CurrentDir.size())));
  } else {
    console_.Locate(view_.RowOf(view_.Index()), view_.ColumnOf(view_.Index()));
  }
}

}  // namespace tolvar
