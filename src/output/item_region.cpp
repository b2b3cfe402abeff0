/*
 * Hands out a range of the item's lines one by one, from ItemText or from the source file.
 * ItemLines only packs the range into a callable; ForEachItemLine does the reading when a tool
 * runs it, with the program state of that moment. In long mode each pass opens the file anew, and
 * a failed read or a taker's false ends the pass with false.
 */
#include "output/item_region.h"

#include <optional>

#include "platform/line_reader.h"

namespace tolvar {
namespace {

// Reads the source's lines at their positions, one reader for each run of lines that follow
// each other in the file.
class SourceLines {
 public:
  SourceLines(const DosFiles& files, const std::string& name) {
    OpenedFile opened = files.OpenRead(name);
    if (opened.error == dos_error::kNone) file_ = std::move(opened.file);
  }

  // The line starting at the 1-based byte `position`; none when it cannot be read.
  std::optional<std::string_view> At(int64_t position) {
    if (!file_.IsOpen() || position < 1) return std::nullopt;
    // Lines that follow each other share the reader: after a first line of 10 bytes, ending
    // included, it stands at offset 10, which matches the next position 11 less 1. Any other
    // position needs a seek and a new reader.
    if (!reader_ || reader_->Position() != position - 1) {
      reader_.reset();
      if (!file_.Seek(position - 1)) return std::nullopt;
      reader_.emplace(file_);
    }
    std::string_view line;
    if (!reader_->NextView(line)) line = {};
    if (reader_->Failed()) return std::nullopt;
    return line;
  }

 private:
  File file_;
  std::optional<LineReader> reader_;
};

bool ForEachItemLine(const Program& program, int top, int end, const LineTaker& take) {
  const State& s = program.state;
  if (!s.LongItem) {
    for (int n = top; n <= end; ++n) {
      const bool held = n >= 1 && n <= s.ShownLines && n < static_cast<int>(s.ItemText.size());
      if (!take(held ? std::string_view(s.ItemText[n]) : std::string_view())) return false;
    }
    return true;
  }
  SourceLines source(program.files, s.SourceFile);
  for (int n = top; n <= end; ++n) {
    // Starts out holding an empty line, so an `n` outside the item gives that and not a read
    // failure.
    std::optional<std::string_view> line = std::string_view();
    if (n >= 1 && n <= s.ShownLines && n < static_cast<int>(s.LineOffset.size()))
      line = source.At(s.LineOffset[n]);
    if (!line || !take(*line)) return false;
  }
  return true;
}

}  // namespace

LineSource ItemLines(const Program& program, int top, int end) {
  return [&program, top, end](const LineTaker& take) {
    return ForEachItemLine(program, top, end, take);
  };
}

std::string ItemLineText(const Program& program, int n) {
  std::string text;
  ForEachItemLine(program, n, n, [&text](std::string_view line) {
    text = line;
    return true;
  });
  return text;
}

}  // namespace tolvar
