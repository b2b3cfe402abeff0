#include "mailfile/item_lines.h"

#include <algorithm>
#include <string_view>

#include "mailfile/item_source.h"
#include "text/basic_text.h"
#include "text/shown_text.h"

namespace tolvar {

std::string StoredItemLine(const Program& program, int n, size_t maxBytes) {
  const State& s = program.state;
  if (n < 1 || n > s.ShownLines) return {};
  std::string line;
  if (s.LongItem) {
    if (n < static_cast<int>(s.LineOffset.size())) {
      line = LineAt(program.files, s.SourceFile, s.LineOffset[n], maxBytes);
    }
  } else if (n < static_cast<int>(s.ItemText.size())) {
    line = s.ItemText[n];
  }
  line.resize(TrimRight(line).size());
  return line;
}

std::string ItemLine(const Program& program, int n) {
  const State& s = program.state;
  const size_t width = static_cast<size_t>(std::max(s.DisplayWidth, 1));
  std::string line = StoredItemLine(program, n, width * kMaxCharBytes);
  line.resize(FitBytes(line, s.ItemEncoding, width));
  line.resize(TrimRight(line).size());
  return line;
}

}  // namespace tolvar
