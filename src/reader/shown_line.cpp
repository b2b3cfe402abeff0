/*
 * Turns a stored line of the loaded item into the characters shown, decoding header lines first.
 */
#include "reader/shown_line.h"

#include <algorithm>

#include "mailfile/item_lines.h"
#include "reader/display_lines.h"
#include "reader/encoded_words.h"
#include "text/basic_text.h"
#include "text/shown_text.h"

namespace tolvar {

std::u32string ShownItemLine(const Program& program, int n) {
  const State& s = program.state;
  const size_t width = static_cast<size_t>(std::max(s.DisplayWidth, 1));
  std::string buffer;
  const bool header = n <= s.ItemHeaderLines;
  // The byte limit grows with the width; header lines have their own allowance per column.
  const std::string_view line = StoredItemLine(
      program, n, width * (header ? kHeaderLineBytesPerColumn : kMaxCharBytes), buffer);
  std::u32string shown =
      header ? ShownText(DecodeHeaderLine(line, s.ItemEncoding, program.charsets), width)
             : ShownText(line, s.ItemEncoding, width);
  // On a blank line npos + 1 wraps to 0, which empties it.
  shown.erase(shown.find_last_not_of(U' ') + 1);
  return shown;
}

}  // namespace tolvar
