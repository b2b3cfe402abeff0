// Reading the lines of one item from its file: where it begins, where it ends, and one line
// read again at a recorded position.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/dos_files.h"
#include "platform/line_reader.h"

namespace tolvar {

inline constexpr int64_t kToEndOfFile = -1;

// Where an item lies: its file, the 0-based byte its first line starts at, and the 0-based
// byte that begins the next item (kToEndOfFile: the item runs to the end of its file).
struct ItemPlace {
  std::string file;  // empty: there is nothing to read
  int64_t start = 0;
  int64_t end = kToEndOfFile;
};

class ItemSource {
 public:
  // A file that cannot be opened, or a start that cannot be reached, gives an item without
  // lines. A line longer than the reader's buffer is cut, or given in parts.
  ItemSource(const DosFiles& files, const ItemPlace& place, LongLines longLines = LongLines::Cut);
  ItemSource(const ItemSource&) = delete;
  ItemSource& operator=(const ItemSource&) = delete;

  // The next line (or part of a line) without its ending, and the 1-based byte position of
  // its first byte. False after the item's last line: the line that reaches the next item's
  // start is its last.
  bool Next(std::string& line, int64_t& position);
  // Parts: the text just given does not end its line.
  bool LineGoesOn() const { return reader_ && reader_->LineGoesOn(); }

 private:
  File file_;
  std::optional<LineReader> reader_;
  int64_t end_;
  bool ended_ = false;
};

// The line that begins at the 1-based byte `position` of the file, form feeds removed and cut
// to `maxLength` characters; only as much of the line as that needs is read. Empty when the
// file cannot be read there or `position` is below 1.
std::string LineAt(const DosFiles& files, const std::string& file, int64_t position,
                   size_t maxLength);

}  // namespace tolvar
