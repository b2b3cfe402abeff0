#include "reader/shown_line.h"

#include <algorithm>

#include "mailfile/item_lines.h"
#include "reader/display_lines.h"
#include "reader/encoded_words.h"
#include "text/shown_text.h"

namespace tolvar {

std::u32string ShownItemLine(const Program& program, int n) {
  const State& s = program.state;
  const size_t width = static_cast<size_t>(std::max(s.DisplayWidth, 1));
  const std::u32string chars =
      n <= s.ItemHeaderLines
          ? DecodeHeaderLine(StoredItemLine(program, n, width * kHeaderLineBytesPerColumn),
                             s.ItemEncoding)
          : DecodeText(ItemLine(program, n), s.ItemEncoding);
  std::u32string shown = ShownText(chars, width);
  shown.erase(shown.find_last_not_of(U' ') + 1);
  return shown;
}

}  // namespace tolvar
