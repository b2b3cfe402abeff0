#include "text/shown_text.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "text/char_width.h"
#include "text/cp437.h"

namespace tolvar {
namespace {

constexpr char32_t kReplacement = U'\uFFFD';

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

}  // namespace

char32_t ShownGlyph(char32_t ch) {
  if (ch < 0x20 || ch == 0x7F) return Cp437ToUnicode(static_cast<uint8_t>(ch));
  if (IsC1Control(ch) || (ch >= 0xD800 && ch <= 0xDFFF) || ch > 0x10FFFF) return kReplacement;
  return ch;
}

ShownChars::Next ShownChars::Peek() const {
  size_t end = pos_;
  const char32_t ch = DecodeChar(text_, end, encoding_);
  if (ch == U'\t') {
    const size_t stop = (column_ / kTabColumns + 1) * kTabColumns;
    const size_t reach = column_ < lineColumns_ ? std::min(stop, lineColumns_) : stop;
    return {ch, reach - column_, end};
  }
  return {ch, static_cast<size_t>(CharColumns(ShownGlyph(ch))), end};
}

void ShownChars::Take(const Next& next) {
  pos_ = next.end;
  column_ += next.columns;
}

ColumnFit FitColumns(std::string_view text, TextEncoding encoding, size_t columns, size_t start) {
  // A single-byte character takes a column at least, so no more bytes than columns can fit.
  const size_t room = start < columns ? columns - start : 0;
  if (encoding != TextEncoding::kUtf8 &&
      text.substr(0, room).find('\t') == std::string_view::npos) {
    const size_t bytes = std::min(text.size(), room);
    return {bytes, start + bytes};
  }
  ShownChars chars(text, encoding, columns, start);
  while (!chars.AtEnd()) {
    const ShownChars::Next next = chars.Peek();
    if (chars.Column() + next.columns > columns) break;
    chars.Take(next);
  }
  return {chars.Position(), chars.Column()};
}

size_t FitBytes(std::string_view text, TextEncoding encoding, size_t columns) {
  return FitColumns(text, encoding, columns).bytes;
}

size_t TextColumns(std::string_view text, TextEncoding encoding, size_t start) {
  if (encoding != TextEncoding::kUtf8 && text.find('\t') == std::string_view::npos)
    return start + text.size();
  ShownChars chars(text, encoding, SIZE_MAX, start);
  while (!chars.AtEnd()) chars.Take(chars.Peek());
  return chars.Column();
}

std::u32string DecodeText(std::string_view text, TextEncoding encoding) {
  std::u32string chars;
  chars.reserve(text.size());
  for (size_t pos = 0; pos < text.size();) chars += DecodeChar(text, pos, encoding);
  return chars;
}

std::u32string ShownText(std::u32string_view chars, size_t columns) {
  std::u32string shown;
  shown.reserve(chars.size());
  size_t column = 0;
  for (char32_t ch : chars) {
    if (ch == U'\t') {
      const size_t stop = std::min((column / kTabColumns + 1) * kTabColumns, columns);
      if (column >= stop) break;
      shown.append(stop - column, U' ');
      column = stop;
      continue;
    }
    const char32_t glyph = ShownGlyph(ch);
    const size_t width = static_cast<size_t>(CharColumns(glyph));
    if (column + width > columns) break;
    shown += glyph;
    column += width;
  }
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

size_t ScreenColumns(std::string_view text) {
  size_t columns = 0;
  for (char32_t ch : ScreenChars(text)) columns += static_cast<size_t>(CharColumns(ch));
  return columns;
}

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
