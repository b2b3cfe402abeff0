#include "reader/item_loader.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <utility>

#include "maildir/maildir_members.h"
#include "mailfile/item_source.h"
#include "mime/mime_item.h"
#include "program/long_work.h"
#include "reader/display_lines.h"
#include "reader/header_summary.h"
#include "reader/item_encoding.h"
#include "reader/mime_lines.h"

namespace tolvar {
namespace {

// Free memory kept back for strings and the rest of the program.
constexpr int64_t kReservedMemory = 32767;
// Fewer display lines than this fit: the item is shown from the file.
constexpr int64_t kMinDisplayLines = 100;
// What the number of display lines the table holds is reckoned with for a line beyond its
// characters; the table holds no more than the budget's bytes besides, counting what its
// lines really take. And what a line position takes.
constexpr int64_t kDisplayLineOverhead = 4;
constexpr int64_t kLinePositionBytes = sizeof(int64_t);

bool IsText(const State& s) { return s.TypeHtml != TypeHtml::Off; }
bool IsSeries(const State& s) { return s.SeriesActive != 0; }
int Width(const State& s) { return std::max(s.DisplayWidth, 1); }
int64_t Budget(const Program& program) { return program.freeMemory - kReservedMemory; }

// `count` entries of `bytesEach` bytes hold less than `total` bytes.
bool HoldLess(int64_t count, int64_t bytesEach, int64_t total) {
  return total > 0 && count < (total + bytesEach - 1) / bytesEach;
}

// A series member is read whole and becomes SourceFile. A Maildir's message that another
// program renamed since is found by its unique name, and the member follows it.
ItemPlace LocateItem(const DosFiles& files, State& s) {
  const int item = s.CurrentItem;
  if (IsSeries(s)) {
    if (item < 1 || item >= static_cast<int>(s.SeriesFiles.size())) return {};
    std::string& member = s.SeriesFiles[item].name;
    if (!s.Maildir.empty()) member = LocateMaildirMember(files, s.Maildir, member).value_or(member);
    s.SourceFile = s.SeriesDir + member;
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

// An item's display lines (none when more than the table would be needed), and how many of
// them its header block gave.
struct ReadLines {
  std::optional<LineTable> lines;
  size_t headerLines = 0;
};

// The display lines measured in `encoding`, in a table of at most `capacity` lines and of
// the budget's bytes; `finder`, when given, sees every line read.
ReadLines ReadDisplayLines(const Program& program, const ItemPlace& place, int64_t capacity,
                           TextEncoding encoding, ItemEncodingFinder* finder) {
  DisplayLines lines(RulesOf(program.state, encoding),
                     static_cast<size_t>(std::max<int64_t>(capacity, 0)),
                     static_cast<size_t>(std::max<int64_t>(Budget(program), 0)));
  ItemSource source(program.files, place, LongLines::Parts);
  std::string_view line;
  int64_t position = 0;
  while (source.Next(line, position)) {
    if (finder) finder->Add(line, source.LineGoesOn());
    if (!lines.Add(line, source.LineGoesOn())) return {};
  }
  if (!lines.Finish()) return {};
  return {lines.TakeLines(), lines.HeaderLines()};
}

// The encodings of one byte a column measure alike; one of several bytes a character only
// as itself.
bool MeasuresAlike(TextEncoding a, TextEncoding b) {
  return a == b || (a.ByteColumns() && b.ByteColumns());
}

// The item is measured in `found`, the encoding a pass over its lines found; without one, as
// UTF-8 unless the user chose another encoding, and one found then to be in a single-byte
// encoding, with bytes above 127, is measured again.
ReadLines ReadItemLines(Program& program, const ItemPlace& place, int64_t capacity,
                        std::optional<TextEncoding> found) {
  State& s = program.state;
  if (found) {
    s.ItemEncoding = *found;
    return ReadDisplayLines(program, place, capacity, *found, nullptr);
  }
  const TextEncoding first = ChosenEncoding(ChosenCharset(s), TextEncoding::kUtf8);
  ItemEncodingFinder finder(IsText(s), program.charsets, UndeclaredEncoding(program));
  ReadLines read = ReadDisplayLines(program, place, capacity, first, &finder);
  if (!read.lines) return read;
  s.ItemEncoding = ChosenEncoding(ChosenCharset(s), finder.Found());
  if (MeasuresAlike(first, s.ItemEncoding) || !finder.SawNonAscii()) return read;
  read = {};  // let go before the lines are made again
  return ReadDisplayLines(program, place, capacity, s.ItemEncoding, nullptr);
}

// The bottom row tells that the item is shown from its file, before the pass that reads it so.
void TellLongFile(Program& program, const LongFileNotice& longFile) {
  program.state.ExitRequest = 0;
  if (longFile) longFile();
}

// What a pass over the positions of an item's lines found.
struct LinePositions {
  BlockArray<int64_t> positions = BlockArray<int64_t>(1);  // 1-based
  bool tooManyLines = false;  // more file lines than the table of display lines holds
  TextEncoding encoding = TextEncoding::kCp437;
  int headerLines = 0;  // the lines of its header block
  ItemHeaders headers;  // for the summary
  File file;            // open, for the lines to be read at their positions
};

// Reads the positions of the item's lines, at most `capacity` of them. Its encoding, the
// lines of its header block and its header fields are found on the way, so that no pass of
// their own is needed. With `tableLines`, the item is meant for the table of display lines:
// the pass goes on over all of it, and turns into the pass of long mode (`longFile` told) once
// it has read more lines than the table holds, since each gives a display line at least.
LinePositions ReadLinePositions(Program& program, const ItemPlace& place, int64_t capacity,
                                std::optional<int64_t> tableLines, const LongFileNotice& longFile) {
  State& s = program.state;
  LinePositions item;
  // A pass over the whole item: what the screen shows now stays while it runs.
  std::optional<LongWork> work;
  if (!tableLines) work.emplace(program);
  ItemSource source(program.files, place, LongLines::Parts);
  ItemEncodingFinder finder(IsText(s), program.charsets, UndeclaredEncoding(program));
  HeaderBlock header(!IsText(s));
  HeaderScanner scanner(s.TypeNewsMail != 0, s.TypeFuzzy != 0);
  bool scanning = !IsText(s);
  std::string_view line;
  int64_t position = 0;
  int64_t lines = 0;
  // A line longer than the reader's buffer comes in parts: only its first begins a line.
  for (bool lineBegins = true; source.Next(line, position); lineBegins = !source.LineGoesOn()) {
    finder.Add(line, source.LineGoesOn());
    if (!lineBegins) continue;
    if (work && lines >= capacity) break;
    if (++lines <= capacity) item.positions.push_back(position);
    if (scanning) scanning = scanner.Add(line);
    if (header.Add(line)) item.headerLines = static_cast<int>(lines);
    if (!work && lines > *tableLines) {
      item.tooManyLines = true;
      TellLongFile(program, longFile);
      work.emplace(program);
    }
    if (work) work->Progress(position, s.SourceSize);
  }
  if (item.positions.size() == 1) item.positions.push_back(0);
  item.encoding = ChosenEncoding(ChosenCharset(s), finder.Found());
  item.headers = scanner.Headers();
  item.file = source.TakeFile();
  return item;
}

void KeepDisplayLines(State& s, LineTable&& lines) {
  s.ItemText = std::move(lines);
  if (s.ItemText.size() == 1) s.ItemText.push_back({});
  s.LineOffset.assign(1, 0);
  s.ItemLines = static_cast<int>(s.ItemText.size()) - 1;
  s.LongItem = 0;
}

void FinishLoading(Program& program, const ItemHeaders* scanned = nullptr) {
  State& s = program.state;
  if (s.TypeNewsMail && s.ShowHeader == ShowHeader::DigestPart && !CurrentItemCutAtSeparator(s))
    s.ShowHeader = ShowHeader::Summary;
  if (IsText(s)) {
    s.ShownLines = s.ItemLines;
  } else {
    BuildHeaderSummary(program, scanned);
  }
}

// The item is shown from its file, kept open while the viewer shows it.
LoadResult KeepLongItem(Program& program, const ItemPlace& place, LinePositions&& item) {
  State& s = program.state;
  s.LineOffset = std::move(item.positions);
  s.ItemText.AssignEmpty(1);
  s.ItemLines = static_cast<int>(s.LineOffset.size()) - 1;
  s.LongItem = 1;
  s.ItemEncoding = item.encoding;
  s.ItemHeaderLines = item.headerLines;
  program.longItemLines.Open(place.file, std::move(item.file));
  FinishLoading(program, IsText(s) ? nullptr : &item.headers);
  return LoadResult::Loaded;
}

// The most line positions the budget holds.
int64_t PositionsThatFit(const Program& program) { return Budget(program) / kLinePositionBytes; }

// Long mode holds too few positions for the file's lines.
bool LongModeTooSmall(const Program& program) {
  const int64_t positions = PositionsThatFit(program);
  return positions < 0 || HoldLess(positions, Width(program.state), program.state.SourceSize);
}

// Without wrapping every line of the file gives a display line at least, so an item of more
// lines than the table holds is known to need long mode before its display lines are made.
// Only an item of more bytes than that can have so many lines.
bool MayHaveMoreLinesThan(const Program& program, const ItemPlace& place, int64_t tableLines) {
  if (program.state.WrapLines || place.file.empty()) return false;
  return place.end == kToEndOfFile || place.end - place.start > tableLines;
}

// Not even long mode fits: the item is shown empty; the viewer goes back to the main loop.
void ForgetItemForLackOfMemory(State& s) {
  KeepDisplayLines(s, LineTable(1));
  s.ShownLines = s.ItemLines;
}

// What the last item held is let go before the next one is read.
void StartLoading(Program& program) {
  State& s = program.state;
  program.longItemLines.Close();
  s.ItemText.AssignEmpty(1);
  s.LineOffset.assign(1, 0);
  s.LongItem = 0;
  s.ItemHeaderLines = 0;
  s.ItemIsMime = false;
  s.ItemDecoded = false;
  s.ItemPartNumbers.clear();
  ClearHeaderFields(s);
  if (s.DisplayWidth == 80) s.WrapLines = 0;
}

// Only after StartLoading, which LoadItem has run.
LoadResult LoadLongItem(Program& program, const ItemPlace& place) {
  State& s = program.state;
  if (LongModeTooSmall(program)) {
    ForgetItemForLackOfMemory(s);
    return LoadResult::OutOfMemory;
  }
  return KeepLongItem(program, place,
                      ReadLinePositions(program, place, PositionsThatFit(program), {}, {}));
}

// As much of an item's front as holds the header block of any real mail.
constexpr int64_t kHeaderBytes = 64 * 1024;

// The display lines of the decoded view of `item`, and the numbers of the parts they name,
// in a table of at most `capacity` lines; none when they do not fit.
std::optional<ReadLines> ReadDecodedLines(const Program& program, std::string_view item,
                                          int64_t capacity, std::vector<std::string>& parts) {
  DisplayRules rules = RulesOf(program.state, TextEncoding::kUtf8);
  DisplayLines lines(std::move(rules), static_cast<size_t>(std::max<int64_t>(capacity, 0)),
                     static_cast<size_t>(std::max<int64_t>(Budget(program), 0)));
  const ItemCharsets charsets = ItemCharsetsOf(program);
  const bool whole =
      DecodedItemLines(item, charsets, [&](std::string_view text, std::string_view part) {
        if (!part.empty()) parts.emplace_back(part);
        return lines.Add(text);
      });
  if (!whole || !lines.Finish()) return std::nullopt;
  return ReadLines{lines.TakeLines(), lines.HeaderLines()};
}

// The front of the item, and whether its header block makes it a MIME item (ItemIsMime).
std::string ReadFront(Program& program, const ItemPlace& place) {
  std::string front;
  const bool read = ReadItemBytes(program.files, place, kHeaderBytes, front);
  program.state.ItemIsMime = !IsText(program.state) && read && IsMimeItem(HeaderBlockOf(front));
  return front;
}

// A MIME item is shown decoded unless the raw view is chosen, when the budget holds its bytes
// and its decoded lines fit the table. False when it is shown raw.
bool LoadDecodedItem(Program& program, const ItemPlace& place, int64_t capacity) {
  State& s = program.state;
  std::string item = ReadFront(program, place);
  if (!s.ItemIsMime || s.MimeRawView) return false;
  if (static_cast<int64_t>(item.size()) == kHeaderBytes &&
      (!ReadItemBytes(program.files, place, Budget(program), item) ||
       static_cast<int64_t>(item.size()) >= Budget(program)))
    return false;
  std::vector<std::string> parts;
  std::optional<ReadLines> read = ReadDecodedLines(program, item, capacity, parts);
  if (!read || !read->lines) return false;
  KeepDisplayLines(s, std::move(*read->lines));
  s.ItemHeaderLines = static_cast<int>(read->headerLines);
  s.ItemEncoding = TextEncoding::kUtf8;
  s.ItemDecoded = true;
  s.ItemPartNumbers = std::move(parts);
  FinishLoading(program);
  return true;
}

}  // namespace

ItemPlace LoadedItemPlace(const State& s) {
  const int item = s.CurrentItem;
  if (IsSeries(s) || IsText(s)) return {s.SourceFile, 0, kToEndOfFile};
  return MailfileItemPlace(s, item);
}

LoadResult LoadItem(Program& program, const LongFileNotice& longFile) {
  State& s = program.state;
  StartLoading(program);
  const ItemPlace place = LocateItem(program.files, s);
  const int64_t lineBytes = Width(s) + kDisplayLineOverhead;
  const int64_t tableLines = Budget(program) / lineBytes;
  const bool wholeFile = IsText(s) || s.ItemCount <= 1;
  if (tableLines < kMinDisplayLines ||
      (wholeFile && HoldLess(tableLines, lineBytes, s.SourceSize))) {
    ReadFront(program, place);
    return LoadLongItem(program, place);
  }
  if (LoadDecodedItem(program, place, tableLines)) return LoadResult::Loaded;
  // One pass reads the positions of the lines: when there are too many, they are what the
  // item is shown by; else the pass found the item's encoding.
  std::optional<TextEncoding> found;
  if (MayHaveMoreLinesThan(program, place, tableLines) && !LongModeTooSmall(program)) {
    LinePositions item =
        ReadLinePositions(program, place, PositionsThatFit(program), tableLines, longFile);
    if (item.tooManyLines) return KeepLongItem(program, place, std::move(item));
    found = item.encoding;
  }
  ReadLines read = ReadItemLines(program, place, tableLines, found);
  if (read.lines) {
    KeepDisplayLines(s, std::move(*read.lines));
    s.ItemHeaderLines = static_cast<int>(read.headerLines);
    FinishLoading(program);
    return LoadResult::Loaded;
  }
  TellLongFile(program, longFile);
  return LoadLongItem(program, place);
}

}  // namespace tolvar
