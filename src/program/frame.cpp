#include "program/frame.h"

#include <algorithm>
#include <numeric>
#include <optional>
#include <vector>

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
  // The hint covers columns 69 to 79 and column 80 stays blank; a MIME item's view is told
  // just before it.
  const std::string_view view = !s.ItemIsMime ? "" : s.ItemDecoded ? " [decoded]" : " [raw]";
  const size_t textColumns = kStatusHintColumn - 2 - view.size();
  text = CutScreenText(text, textColumns);
  text.append(textColumns - std::min(textColumns, ScreenColumns(text)), ' ');
  ShowBar(program, s.ScreenRows, text + std::string(view));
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

Key ShowMessageForKey(Program& program, std::string_view message, std::string_view hint) {
  std::string text(message);
  if (ScreenColumns(message) + ScreenColumns(hint) <= kMessageColumns) text += hint;
  ShowBar(program, program.state.ScreenRows, text);
  return program.console.WaitKey();
}

std::string_view DiskErrorText(int error) {
  return error == dos_error::kDiskNotReady ? "Disk not available ! (Floppy door open ?) "
                                           : "Inaccessible Target Disk/File/Diretory ! ";
}

void ReportDiskError(Program& program, int error, std::string_view prompt) {
  ShowMessageForKey(program, DiskErrorText(error), prompt);
  ClearMessageRow(program);
}

std::string ShortenedName(std::string_view name, size_t limit, size_t keep) {
  std::string shown = ShownName(name);
  // The result takes 3 + `keep` columns, so `keep` should be at most `limit` - 3: limit 10 and
  // keep 7 give 10.
  if (ScreenColumns(shown) <= limit) return shown;
  return "..." + ScreenTextTail(shown, keep);
}

std::string MessageWithNames(std::string_view words, std::initializer_list<std::string_view> names,
                             size_t columns) {
  constexpr std::string_view kPlace = "{}";
  constexpr size_t kShortest = 4;  // "..." and one column of the name
  // The words between the places; a name without a place is left out.
  std::vector<std::string_view> pieces;
  for (size_t from = 0;;) {
    const size_t place = pieces.size() < names.size() ? words.find(kPlace, from) : words.npos;
    pieces.push_back(words.substr(from, place - from));
    if (place == words.npos) break;
    from = place + kPlace.size();
  }
  std::vector<std::string> shown;
  for (std::string_view name : names) {
    if (shown.size() + 1 < pieces.size()) shown.push_back(ShownName(name));
  }
  size_t room = columns;
  for (std::string_view piece : pieces) room -= std::min(room, ScreenColumns(piece));
  // The shorter names are kept whole first; what they leave is shared by the longer ones.
  std::vector<size_t> order(shown.size());
  std::iota(order.begin(), order.end(), size_t{0});
  std::stable_sort(order.begin(), order.end(), [&shown](size_t a, size_t b) {
    return ScreenColumns(shown[a]) < ScreenColumns(shown[b]);
  });
  for (size_t i = 0; i < order.size(); ++i) {
    std::string& name = shown[order[i]];
    const size_t share = std::max(room / (order.size() - i), kShortest);
    name = ShortenedName(name, share, share - 3);
    room -= std::min(room, ScreenColumns(name));
  }
  std::string message(pieces[0]);
  for (size_t i = 0; i < shown.size(); ++i) message += shown[i] + std::string(pieces[i + 1]);
  return message;
}

}  // namespace tolvar
