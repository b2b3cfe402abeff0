/*
 * Reads an item's bytes from its file and turns a MIME item into decoded lines. ItemCharsetsOf
 * gathers the charset settings from the program state; DecodedItemLines takes them, settles one
 * encoding for the header block and passes both to DecodedView. PartOfLine works the other way,
 * from a display line back to the part it names.
 */
#include "reader/mime_lines.h"

#include <algorithm>

#include "mailfile/item_lines.h"
#include "mime/mime_item.h"
#include "reader/encoded_words.h"
#include "reader/item_encoding.h"
#include "text/cp437.h"

namespace tolvar {
namespace {

// What a header block's own bytes are read in: the charset it declares, else UTF-8 when they
// are, else CP437, as the user's choice allows.
TextEncoding HeaderEncoding(std::string_view header, const ItemCharsets& charsets) {
  ItemEncodingFinder finder(false, charsets.named, charsets.undeclared);
  for (size_t pos = 0; pos < header.size();) {
    size_t end = header.find('\n', pos);
    if (end == std::string_view::npos) end = header.size();
    std::string_view line = header.substr(pos, end - pos);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    finder.Add(line);
    // A last line without a newline has end at header.size(), so pos goes one past it and the loop
    // ends.
    pos = end + 1;
  }
  return ChosenEncoding(charsets.choice, finder.Found());
}

std::string Utf8Of(const std::u32string& text) {
  std::string utf8;
  for (const char32_t ch : text) AppendUtf8(utf8, ch);
  return utf8;
}

}  // namespace

bool ReadItemBytes(const DosFiles& files, const ItemPlace& place, int64_t limit,
                   std::string& bytes) {
  if (place.file.empty()) return false;
  OpenedFile opened = files.OpenRead(place.file);
  if (opened.error != dos_error::kNone) return false;
  const int64_t size = opened.file.Size();
  // A place that reaches beyond the file is cut to the file's size; an unknown size leaves a
  // stated end as it is.
  const int64_t end =
      place.end == kToEndOfFile || (size >= 0 && place.end > size) ? size : place.end;
  if (end < place.start) return false;
  const size_t held = bytes.size();
  // With 4096 bytes held, a limit of 65536 and an item of 10000, this grows to 10000 and the read
  // fetches 5904 from start + 4096. A limit below what is held shortens nothing.
  bytes.resize(std::max(
      held, static_cast<size_t>(std::min(end - place.start, std::max<int64_t>(limit, 0)))));
  const int64_t read = opened.file.ReadFullyAt(place.start + static_cast<int64_t>(held),
                                               bytes.data() + held, bytes.size() - held);
  if (read < 0) return false;
  // A short read drops the unfilled tail.
  bytes.resize(held + static_cast<size_t>(read));
  return true;
}

CharsetChoice ChosenCharset(const State& s) {
  return s.TypeHtml == TypeHtml::Converted ? CharsetChoice::kUtf8 : s.DisplayCharset;
}

// A name the charsets do not know falls back to CP437.
TextEncoding UndeclaredEncoding(const Program& program) {
  return program.charsets.Named(program.state.UndeclaredCharset).value_or(TextEncoding::kCp437);
}

// The result refers to program.charsets, so it must not outlive the program object.
ItemCharsets ItemCharsetsOf(const Program& program) {
  return {program.charsets, ChosenCharset(program.state), UndeclaredEncoding(program)};
}

bool DecodedItemLines(std::string_view item, const ItemCharsets& charsets,
                      const DecodedLineSink& sink) {
  const std::string_view header = HeaderBlockOf(item);
  if (!IsMimeItem(header)) return false;
  const TextEncoding encoding = HeaderEncoding(header, charsets);
  const ViewCharsets view{charsets.named, charsets.undeclared, encoding,
                          [&](std::string_view line) {
                            return Utf8Of(DecodeHeaderLine(line, encoding, charsets.named));
                          }};
  return DecodedView(item, view, sink);
}

std::optional<std::string> PartOfLine(const Program& program, int n) {
  const State& s = program.state;
  if (!s.ItemDecoded) return std::nullopt;
  const std::string line = ItemLine(program, n);
  // The colon after the number keeps part 1 from matching a line of part 12 or 1.2.
  for (const std::string& number : s.ItemPartNumbers)
    if (line.starts_with("[-- " + number + ": ")) return number;
  return std::nullopt;
}

}  // namespace tolvar
