// Reading the lines of one item from its file: where it begins and where it ends.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/dos_files.h"
#include "platform/line_reader.h"
#include "state/state.h"

namespace tolvar {

inline constexpr int64_t kToEndOfFile = -1;

// Where an item lies: its file, the 0-based byte its first line starts at, and the 0-based
// byte that begins the next item (kToEndOfFile: the item runs to the end of its file).
struct ItemPlace {
  std::string file;  // empty: there is nothing to read
  int64_t start = 0;
  int64_t end = kToEndOfFile;
};

// Where item `item` (1..ItemCount) of SourceFile lies as the tables say: from its position to
// the next item's, the last one to ItemsEnd or the end of the file; nothing to read for an
// item outside the tables.
ItemPlace MailfileItemPlace(const State& s, int item);

class ItemSource {
 public:
  // A file that cannot be opened, or a start that cannot be reached, gives an item without
  // lines. A line longer than the reader's buffer is cut, or given in parts.
  ItemSource(const DosFiles& files, const ItemPlace& place, LongLines longLines = LongLines::Cut);
  ItemSource(const ItemSource&) = delete;
  ItemSource& operator=(const ItemSource&) = delete;

  // The next line (or part of a line) without its ending, as a view into the reader's buffer
  // that stays valid until the next call, and the 1-based byte position of its first byte.
  // False after the item's last line: the line that reaches the next item's start is its
  // last.
  bool Next(std::string_view& line, int64_t& position);
  // Parts: the text just given does not end its line.
  bool LineGoesOn() const { return reader_ && reader_->LineGoesOn(); }
  // The open file, for the lines to be read again at their positions; the source gives no
  // more lines.
  File TakeFile();

 private:
  File file_;
  std::optional<LineReader> reader_;
  int64_t end_;
  bool ended_ = false;
};

}  // namespace tolvar
