#include "reader/item_loader.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "mailfile/item_source.h"
#include "program/long_work.h"
#include "reader/display_lines.h"
#include "reader/header_summary.h"
#include "reader/item_encoding.h"

namespace tolvar {
namespace {

// Free memory kept back for strings and the rest of the program.
constexpr int64_t kReservedMemory = 32767;
// Fewer display lines than this fit: the item is shown from the file.
constexpr int64_t kMinDisplayLines = 100;
// What a display line costs beyond its characters, and what a line position costs.
constexpr int64_t kDisplayLineOverhead = 4;
constexpr int64_t kLinePositionBytes = 6;

bool IsText(const State& s) { return s.TypeHtml != 0; }
bool IsSeries(const State& s) { return s.SeriesActive != 0; }
int Width(const State& s) { return std::max(s.DisplayWidth, 1); }
int64_t Budget(const Program& program) { return program.freeMemory - kReservedMemory; }

// `count` entries of `bytesEach` bytes hold less than `total` bytes.
bool HoldLess(int64_t count, int64_t bytesEach, int64_t total) {
  return total > 0 && count < (total + bytesEach - 1) / bytesEach;
}

// A series member is read whole and becomes SourceFile.
ItemPlace LocateItem(State& s) {
  const int item = s.CurrentItem;
  if (IsSeries(s)) {
    if (item < 1 || item >= static_cast<int>(s.SeriesFiles.size())) return {};
    s.SourceFile = s.SeriesDir + s.SeriesFiles[item].name;
  }
  return LoadedItemPlace(s);
}

DisplayRules RulesOf(const State& s, TextEncoding encoding) {
  DisplayRules rules;
  rules.width = Width(s);
  rules.wrap = s.WrapLines != 0;
  rules.textSource = IsText(s);
  rules.encoding = encoding;
  if (s.ReplaceActive) {
    rules.replacements = UsableReplacements(s.ReplaceFrom, s.ReplaceTo, s.ReplaceCount);
  }
  return rules;
}

// An item's display lines (none when more than the capacity would be needed), and how many
// of them its header block gave.
struct ReadLines {
  std::optional<std::vector<std::string>> lines;
  size_t headerLines = 0;
};

// The display lines measured in `encoding`; `finder`, when given, sees every line read.

ReadLines ReadDisplayLines(const Program& program, const ItemPlace& place, int64_t capacity,
                           TextEncoding encoding, ItemEncodingFinder* finder) {
  DisplayLines lines(RulesOf(program.state, encoding),
                     static_cast<size_t>(std::max<int64_t>(capacity, 0)));
  ItemSource source(program.files, place, LongLines::Parts);
  std::string_view line;
  int64_t position = 0;
  while (source.Next(line, position)) {
    if (finder) finder->Add(line, source.LineGoesOn());
    if (!lines.Add(line, source.LineGoesOn())) return {};
  }
  if (!lines.Finish()) return {};
  return {std::move(lines.Lines()), lines.HeaderLines()};
}

// UTF-8 takes a column for each character of several bytes; every other encoding one for
// each byte.
bool MeasuresAlike(TextEncoding a, TextEncoding b) {
  return (a == TextEncoding::kUtf8) == (b == TextEncoding::kUtf8);
}

// The item is measured as UTF-8 unless the user chose another encoding; one found to be in a
// single-byte encoding, with bytes above 127, is measured again.
ReadLines ReadItemLines(Program& program, const ItemPlace& place, int64_t capacity) {
  State& s = program.state;
  const TextEncoding first = ChosenEncoding(s.DisplayCharset, TextEncoding::kUtf8);
  ItemEncodingFinder finder(IsText(s));
  ReadLines read = ReadDisplayLines(program, place, capacity, first, &finder);
  if (!read.lines) return read;
  s.ItemEncoding = ChosenEncoding(s.DisplayCharset, finder.Found());
  if (MeasuresAlike(first, s.ItemEncoding) || !finder.SawNonAscii()) return read;
  return ReadDisplayLines(program, place, capacity, s.ItemEncoding, nullptr);
}

// Without wrapping every line of the file gives at least one display line, so an item of
// more lines than `capacity` is known to need long mode before its display lines are made.
// Only an item of more bytes than that can hold so many lines.
bool HasMoreLinesThan(const Program& program, const ItemPlace& place, int64_t capacity) {
  if (program.state.WrapLines || place.file.empty()) return false;
  if (place.end != kToEndOfFile && place.end - place.start <= capacity) return false;
  ItemSource source(program.files, place);
  std::string_view line;
  int64_t position = 0;
  for (int64_t lines = 0; source.Next(line, position);) {
    if (++lines > capacity) return true;
  }
  return false;
}

// The positions of the item's lines; an item with more lines than `capacity` is shown up to
// there. Its encoding, the lines of its header block and its header fields (`headers`, for
// the summary) are found on the way, so that no pass of their own is needed. The file stays
// open for the viewer to read the lines from.
std::vector<int64_t> ReadLinePositions(Program& program, const ItemPlace& place, int64_t capacity,
                                       HeaderScanner* headers) {
  State& s = program.state;
  std::vector<int64_t> positions(1);
  ItemSource source(program.files, place);
  ItemEncodingFinder finder(IsText(s));
  HeaderBlock header(!IsText(s));
  s.ItemHeaderLines = 0;
  std::string_view line;
  int64_t position = 0;
  bool scanning = headers != nullptr;
  while (static_cast<int64_t>(positions.size()) <= capacity && source.Next(line, position)) {
    positions.push_back(position);
    if (scanning) scanning = headers->Add(line);
    finder.Add(line);
    if (header.Add(line)) s.ItemHeaderLines = static_cast<int>(positions.size()) - 1;
  }
  if (positions.size() == 1) positions.push_back(0);
  s.ItemEncoding = ChosenEncoding(s.DisplayCharset, finder.Found());
  program.longItemLines.Open(place.file, source.TakeFile());
  return positions;
}

void KeepDisplayLines(State& s, std::vector<std::string>&& lines) {
  s.ItemText.assign(1, {});
  s.ItemText.reserve(lines.size() + 1);
  for (std::string& line : lines) s.ItemText.push_back(std::move(line));
  if (s.ItemText.size() == 1) s.ItemText.emplace_back();
  s.LineOffset.assign(1, 0);
  s.ItemLines = static_cast<int>(s.ItemText.size()) - 1;
  s.LongItem = 0;
}

void KeepLinePositions(State& s, std::vector<int64_t>&& positions) {
  s.LineOffset = std::move(positions);
  s.ItemText.assign(1, {});
  s.ItemLines = static_cast<int>(s.LineOffset.size()) - 1;
  s.LongItem = 1;
}

// Not even long mode fits: the item is shown empty; the viewer goes back to the main loop.
void ForgetItemForLackOfMemory(State& s) {
  KeepDisplayLines(s, {});
  s.ShownLines = s.ItemLines;
}

void StartLoading(Program& program) {
  State& s = program.state;
  program.longItemLines.Close();
  s.LongItem = 0;
  s.ItemHeaderLines = 0;
  ClearHeaderFields(s);
  if (s.DisplayWidth == 80) s.WrapLines = 0;
}

void FinishLoading(Program& program, const ItemHeaders* scanned = nullptr) {
  State& s = program.state;
  if (s.TypeNewsMail && s.ShowHeader == 2 && !CurrentItemCutAtSeparator(s)) s.ShowHeader = 0;
  if (IsText(s)) {
    s.ShownLines = s.ItemLines;
  } else {
    BuildHeaderSummary(program, scanned);
  }
}

}  // namespace

ItemPlace LoadedItemPlace(const State& s) {
  const int item = s.CurrentItem;
  if (IsSeries(s) || IsText(s)) return {s.SourceFile, 0, kToEndOfFile};
  if (item < 1 || item >= static_cast<int>(s.ItemOffset.size())) return {};
  ItemPlace place{s.SourceFile, std::max<int64_t>(s.ItemOffset[item] - 1, 0), kToEndOfFile};
  if (item < s.ItemCount && item + 1 < static_cast<int>(s.ItemOffset.size())) {
    place.end = s.ItemOffset[item + 1] - 1;
  }
  return place;
}

LoadResult LoadItem(Program& program) {
  State& s = program.state;
  StartLoading(program);
  const ItemPlace place = LocateItem(s);
  const int64_t lineBytes = Width(s) + kDisplayLineOverhead;
  const int64_t displayLines = Budget(program) / lineBytes;
  const bool wholeFile = IsText(s) || s.ItemCount <= 1;
  if (displayLines < kMinDisplayLines ||
      (wholeFile && HoldLess(displayLines, lineBytes, s.SourceSize)))
    return LoadResult::NeedsLongMode;
  if (!HasMoreLinesThan(program, place, displayLines)) {
    ReadLines read = ReadItemLines(program, place, displayLines);
    if (read.lines) {
      KeepDisplayLines(s, std::move(*read.lines));
      s.ItemHeaderLines = static_cast<int>(read.headerLines);
      FinishLoading(program);
      return LoadResult::Loaded;
    }
  }
  s.ExitRequest = 0;
  return LoadResult::TooManyLines;
}

LoadResult LoadLongItem(Program& program) {
  State& s = program.state;
  StartLoading(program);
  const ItemPlace place = LocateItem(s);
  const int64_t positions = Budget(program) / kLinePositionBytes;
  if (positions < 0 || HoldLess(positions, Width(s), s.SourceSize)) {
    ForgetItemForLackOfMemory(s);
    return LoadResult::OutOfMemory;
  }
  // A pass over the whole item: what the screen shows now stays while it runs.
  const LongWork work(program);
  HeaderScanner scanner(s.TypeNewsMail != 0, s.TypeFuzzy != 0);
  HeaderScanner* headers = IsText(s) ? nullptr : &scanner;
  KeepLinePositions(s, ReadLinePositions(program, place, positions, headers));
  FinishLoading(program, headers ? &headers->Headers() : nullptr);
  return LoadResult::Loaded;
}

}  // namespace tolvar
