#include "mailfile/item_lines.h"

#include <algorithm>
#include <string_view>

#include "text/basic_text.h"

namespace tolvar {
namespace {

// The file stays open from line to line; it is opened again by its name when it was closed
// (by an outside program) or the source changed.
std::string LongItemLine(const Program& program, int64_t position, size_t width) {
  const std::string& file = program.state.SourceFile;
  PositionedLineReader& reader = program.longItemLines;
  if (!reader.ReadsFrom(file)) reader.Open(file, program.files.OpenRead(file).file);
  return reader.LineAt(position - 1, width);
}

}  // namespace

std::string ItemLine(const Program& program, int n) {
  const State& s = program.state;
  if (n < 1 || n > s.ShownLines) return {};
  const size_t width = static_cast<size_t>(std::max(s.DisplayWidth, 1));
  std::string line;
  if (s.LongItem) {
    if (n < static_cast<int>(s.LineOffset.size()))
      line = LongItemLine(program, s.LineOffset[n], width);
  } else if (n < static_cast<int>(s.ItemText.size())) {
    line = std::string_view(s.ItemText[n]).substr(0, width);
  }
  line.resize(TrimRight(line).size());
  return line;
}

}  // namespace tolvar
