#include "mailfile/item_lines.h"

#include <algorithm>
#include <string_view>

#include "text/basic_text.h"
#include "text/shown_text.h"

namespace tolvar {
namespace {

// The file stays open from line to line; it is opened again by its name when it was closed
// (by an outside program) or the source changed.
std::string LongItemLine(const Program& program, int64_t position, size_t maxBytes) {
  const std::string& file = program.state.SourceFile;
  PositionedLineReader& reader = program.longItemLines;
  if (!reader.ReadsFrom(file)) reader.Open(file, program.files.OpenRead(file).file);
  return reader.LineAt(position - 1, maxBytes);
}

}  // namespace

std::string_view StoredItemLine(const Program& program, int n, size_t maxBytes,
                                std::string& buffer) {
  const State& s = program.state;
  if (n < 1 || n > s.ShownLines) return {};
  std::string_view line;
  if (s.LongItem) {
    if (n < static_cast<int>(s.LineOffset.size())) {
      buffer = LongItemLine(program, s.LineOffset[n], maxBytes);
      line = buffer;
    }
  } else if (n < static_cast<int>(s.ItemText.size())) {
    line = s.ItemText[n];
  }
  return TrimRight(line);
}

std::string ItemLine(const Program& program, int n) {
  const State& s = program.state;
  const size_t width = static_cast<size_t>(std::max(s.DisplayWidth, 1));
  std::string buffer;
  const std::string_view line = StoredItemLine(program, n, width * kMaxCharBytes, buffer);
  return std::string(TrimRight(line.substr(0, FitBytes(line, s.ItemEncoding, width))));
}

}  // namespace tolvar
