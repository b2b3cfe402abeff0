// Text as the screen shows it: characters with their glyphs and widths, tabs expanded, and
// texts measured and cut by columns rather than bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "text/text_encoding.h"

namespace tolvar {

inline constexpr size_t kTabColumns = 8;
// The most bytes a character takes in any encoding: the room a line needs, in bytes, to show
// a given number of columns.
inline constexpr size_t kMaxCharBytes = 4;

// The glyph the screen shows for a character: a control code as its DOS glyph (1 is U+263A,
// 9 U+25CB, 27 U+2190), 127 as U+2302, and a C1 control or a surrogate as U+FFFD.
char32_t ShownGlyph(char32_t ch);

// A text's characters one by one, with the columns each takes on a line where the text
// begins at column `start` (0 is the line's first): a tab reaches the next multiple of
// kTabColumns, but from before `lineColumns` never beyond it. The characters may be taken
// from byte `pos` on, which begins one.
class ShownChars {
 public:
  ShownChars(std::string_view text, TextEncoding encoding, size_t lineColumns = SIZE_MAX,
             size_t start = 0, size_t pos = 0)
      : text_(text), encoding_(encoding), lineColumns_(lineColumns), column_(start), pos_(pos) {}

  bool AtEnd() const { return pos_ >= text_.size(); }
  // The next character (a tab as U+0009), its columns, and the byte after it.
  struct Next {
    char32_t ch;
    size_t columns;
    size_t end;
  };
  Next Peek() const;
  void Take(const Next& next);
  size_t Position() const { return pos_; }
  size_t Column() const { return column_; }

 private:
  std::string_view text_;
  TextEncoding encoding_;
  size_t lineColumns_;
  size_t column_;
  size_t pos_;
};

// The longest front of `text` that, begun at column `start` of a line, ends at or before
// column `columns`: its bytes, and the column it ends at.
struct ColumnFit {
  size_t bytes;
  size_t column;
};
ColumnFit FitColumns(std::string_view text, TextEncoding encoding, size_t columns,
                     size_t start = 0);
size_t FitBytes(std::string_view text, TextEncoding encoding, size_t columns);
// The column `text` ends at when begun at column `start`, tabs expanded.
size_t TextColumns(std::string_view text, TextEncoding encoding, size_t start = 0);

// Characters as the screen shows them, tabs expanded into blanks and the text cut to
// `columns` columns (a wide character that would reach beyond is left out).
std::u32string ShownText(std::u32string_view chars, size_t columns = SIZE_MAX);
// The same for text in an encoding.
std::u32string ShownText(std::string_view text, TextEncoding encoding, size_t columns);
std::u32string DecodeText(std::string_view text, TextEncoding encoding);
// The columns shown characters take.
size_t ShownColumns(std::u32string_view chars);

// The program's own texts are CP437; the names of host files, and text typed or taken from
// mail in UTF-8, are UTF-8. A text is taken as UTF-8 when it holds a multi-byte sequence and
// every byte above 127 belongs to a well-formed one (a sequence cut off at its end counts,
// and is not shown); any other text is CP437.
TextEncoding ScreenTextEncoding(std::string_view text);
// A screen text as its characters, each shown as its glyph (a tab too).
std::u32string ScreenChars(std::string_view text);
size_t ScreenColumns(std::string_view text);
// The front of a screen text that takes at most `columns` columns, and the text padded with
// blanks, or cut, to exactly `columns` columns.
std::string CutScreenText(std::string_view text, size_t columns);
// The end of a screen text that takes at most `columns` columns.
std::string ScreenTextTail(std::string_view text, size_t columns);
std::string ScreenField(std::string_view text, size_t columns);

}  // namespace tolvar
