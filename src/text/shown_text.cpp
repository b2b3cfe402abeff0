#include "text/shown_text.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "text/char_width.h"
#include "text/cp437.h"

namespace tolvar {
namespace {

bool IsC1Control(char32_t ch) { return ch >= 0x80 && ch < 0xA0; }

// The length of the UTF-8 sequence a screen text holds at pos, 0 when it is none. The C1
// controls are no text, so their two-byte forms are read as the CP437 bytes they more
// likely are.
size_t ScreenSequenceLength(std::string_view text, size_t pos, bool& complete) {
  const size_t length = Utf8SequenceLength(text, pos, &complete);
  const bool c1 = length == 2 && static_cast<unsigned char>(text[pos]) == 0xC2 &&
                  static_cast<unsigned char>(text[pos + 1]) < 0xA0;
  return c1 ? 0 : length;
}

// The bytes of a screen text that are shown: a UTF-8 sequence cut off at its end is not.
std::string_view ShownPart(std::string_view text, TextEncoding encoding) {
  if (encoding != TextEncoding::kUtf8) return text;
  for (size_t pos = 0; pos < text.size();) {
    bool complete = true;
    const size_t length = Utf8SequenceLength(text, pos, &complete);
    if (!complete) return text.substr(0, pos);
    pos += length == 0 ? 1 : length;
  }
  return text;
}

// Where a tab begun at `column` reaches: the next tab stop, but from before `limit` never
// beyond it.
size_t TabReach(size_t column, size_t limit) {
  const size_t stop = (column / kTabColumns + 1) * kTabColumns;
  return column < limit ? std::min(stop, limit) : stop;
}

}  // namespace

char32_t ShownGlyph(char32_t ch) {
  if (ch < 0x20 || ch == 0x7F) return Cp437ToUnicode(static_cast<uint8_t>(ch));
  if (IsC1Control(ch) || (ch >= 0xD800 && ch <= 0xDFFF) || ch > 0x10FFFF) return kReplacementChar;
  return ch;
}

ShownChars::Next ShownChars::Peek() const {
  size_t end = pos_;
  const char32_t ch = DecodeChar(text_, end, encoding_);
  if (ch == U'\t') return {ch, TabReach(column_, lineColumns_) - column_, end};
  return {ch, static_cast<size_t>(CharColumns(ShownGlyph(ch))), end};
}

void ShownChars::Take(const Next& next) {
  pos_ = next.end;
  column_ += next.columns;
}

namespace {

// A byte that is one character of one column in every encoding that keeps ASCII: ASCII, tab
// aside.
bool IsPlainByte(char c) { return static_cast<unsigned char>(c) < 0x80 && c != '\t'; }

// How many bytes from the text's start, up to `limit`, are each a character of one column:
// every byte but a tab in a single-byte encoding, ASCII but a tab in one of several bytes
// that keeps ASCII. Eight bytes are looked at a step.
size_t OneColumnBytes(std::string_view text, size_t limit, TextEncoding encoding) {
  limit = std::min(limit, text.size());
  if (!encoding.AsciiCompatible()) return 0;
  if (encoding.ByteColumns()) return std::min(limit, text.substr(0, limit).find('\t'));
  constexpr uint64_t kOnes = 0x0101010101010101, kHighBits = 0x8080808080808080;
  size_t pos = 0;
  for (; pos + 8 <= limit; pos += 8) {
    uint64_t word;
    std::memcpy(&word, text.data() + pos, 8);
    const uint64_t tabs = word ^ (kOnes * '\t');
    if ((word & kHighBits) != 0 || ((tabs - kOnes) & ~tabs & kHighBits) != 0) break;
  }
  while (pos < limit && IsPlainByte(text[pos])) ++pos;
  return pos;
}

}  // namespace

ColumnFit FitColumns(std::string_view text, TextEncoding encoding, size_t columns, size_t start) {
  size_t pos = OneColumnBytes(text, start < columns ? columns - start : 0, encoding);
  size_t column = start + pos;
  while (pos < text.size()) {
    const bool oneColumn =
        encoding.ByteColumns() || (encoding.AsciiCompatible() && IsPlainByte(text[pos]));
    if (oneColumn && text[pos] != '\t') {
      if (column >= columns) break;
      ++pos;
      ++column;
      continue;
    }
    // The whole text is handed on: a charset with shifts reads it from its first byte.
    const ShownChars::Next next = ShownChars(text, encoding, columns, column, pos).Peek();
    if (column + next.columns > columns) break;
    pos = next.end;
    column += next.columns;
  }
  return {pos, column};
}

size_t FitBytes(std::string_view text, TextEncoding encoding, size_t columns) {
  return FitColumns(text, encoding, columns).bytes;
}

size_t TextColumns(std::string_view text, TextEncoding encoding, size_t start) {
  return FitColumns(text, encoding, SIZE_MAX, start).column;
}

std::u32string DecodeText(std::string_view text, TextEncoding encoding) {
  std::u32string chars;
  chars.reserve(text.size());
  for (size_t pos = 0; pos < text.size();) chars += DecodeChar(text, pos, encoding);
  return chars;
}

namespace {

// Adds a character as shown: a tab as blanks to the next stop, never beyond `columns`, any
// other character as its glyph. False once the line is full.
bool AppendShown(std::u32string& shown, char32_t ch, size_t& column, size_t columns) {
  if (ch == U'\t') {
    if (column >= columns) return false;
    const size_t stop = TabReach(column, columns);
    shown.append(stop - column, U' ');
    column = stop;
    return true;
  }
  const char32_t glyph = ShownGlyph(ch);
  const size_t width = static_cast<size_t>(CharColumns(glyph));
  if (column + width > columns) return false;
  shown += glyph;
  column += width;
  return true;
}

}  // namespace

std::u32string ShownText(std::u32string_view chars, size_t columns) {
  std::u32string shown;
  shown.reserve(chars.size());
  size_t column = 0;
  for (char32_t ch : chars)
    if (!AppendShown(shown, ch, column, columns)) break;
  return shown;
}

std::u32string ShownText(std::string_view text, TextEncoding encoding, size_t columns) {
  std::u32string shown;
  shown.reserve(std::min(text.size(), columns));
  size_t column = 0;
  for (size_t pos = 0; pos < text.size();)
    if (!AppendShown(shown, DecodeChar(text, pos, encoding), column, columns)) break;
  return shown;
}

TextEncoding ScreenTextEncoding(std::string_view text) {
  bool sequence = false;
  for (size_t pos = 0; pos < text.size();) {
    if (static_cast<unsigned char>(text[pos]) < 0x80) {
      ++pos;
      continue;
    }
    bool complete = true;
    const size_t length = ScreenSequenceLength(text, pos, complete);
    if (length == 0) return TextEncoding::kCp437;
    if (!complete) break;
    sequence = true;
    pos += length;
  }
  return sequence ? TextEncoding::kUtf8 : TextEncoding::kCp437;
}

std::u32string ScreenChars(std::string_view text) {
  const TextEncoding encoding = ScreenTextEncoding(text);
  std::u32string chars = DecodeText(ShownPart(text, encoding), encoding);
  for (char32_t& ch : chars) ch = ShownGlyph(ch);
  return chars;
}

size_t ShownColumns(std::u32string_view chars) {
  size_t columns = 0;
  for (char32_t ch : chars) columns += static_cast<size_t>(CharColumns(ch));
  return columns;
}

size_t ScreenColumns(std::string_view text) { return ShownColumns(ScreenChars(text)); }

std::string CutScreenText(std::string_view text, size_t columns) {
  const TextEncoding encoding = ScreenTextEncoding(text);
  const std::string_view shown = ShownPart(text, encoding);
  size_t column = 0;
  for (size_t pos = 0; pos < shown.size();) {
    size_t end = pos;
    const size_t width =
        static_cast<size_t>(CharColumns(ShownGlyph(DecodeChar(shown, end, encoding))));
    if (column + width > columns) return std::string(shown.substr(0, pos));
    column += width;
    pos = end;
  }
  return std::string(shown);
}

std::string ScreenTextTail(std::string_view text, size_t columns) {
  const TextEncoding encoding = ScreenTextEncoding(text);
  const std::string_view shown = ShownPart(text, encoding);
  std::vector<std::pair<size_t, size_t>> chars;  // each character's first byte and columns
  for (size_t pos = 0; pos < shown.size();) {
    const size_t first = pos;
    const char32_t glyph = ShownGlyph(DecodeChar(shown, pos, encoding));
    chars.emplace_back(first, static_cast<size_t>(CharColumns(glyph)));
  }
  size_t kept = 0;
  size_t start = shown.size();
  for (auto ch = chars.rbegin(); ch != chars.rend() && kept + ch->second <= columns; ++ch) {
    kept += ch->second;
    start = ch->first;
  }
  return std::string(shown.substr(start));
}

std::string ScreenField(std::string_view text, size_t columns) {
  std::string field = CutScreenText(text, columns);
  field.append(columns - ScreenColumns(field), ' ');
  return field;
}

}  // namespace tolvar
