// Reads a text file line by line: a line ends at CR LF, at a lone LF or at a lone CR, and a
// Ctrl+Z ends the file. Lines of any length; binary bytes pass through.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file.h"

namespace tolvar {

class LineReader {
 public:
  explicit LineReader(File& file, size_t bufferSize = 64 * 1024);

  // The next line without its ending, as a view into the reader's buffer that stays valid
  // until the next call; false at the end of the file (or at a Ctrl+Z). A last line without
  // an ending is still returned. `ending` receives the bytes that ended it ("" at the end).
  bool NextView(std::string_view& line, std::string_view* ending = nullptr) {
    // Most lines end well inside the buffer with a LF or a CR LF.
    const size_t stop = FindStop(begin_);
    if (stop + 1 < end_) {
      const char* data = buffer_.data();
      const size_t length = data[stop] == '\n'                             ? 1
                            : data[stop] == '\r' && data[stop + 1] == '\n' ? 2
                                                                           : 0;
      if (length != 0) {
        line = std::string_view(data + begin_, stop - begin_);
        if (ending) *ending = std::string_view(data + stop, length);
        begin_ = stop + length;
        return true;
      }
    }
    return NextViewAtEdge(line, ending);
  }
  // The same, copied.
  bool Next(std::string& line, std::string* ending = nullptr);
  // Byte position (0-based) of the next line's first byte; reading starts where the file
  // stands when the reader is made. At the end, the position of the end (or of the Ctrl+Z).
  int64_t Position() const { return bufferStart_ + static_cast<int64_t>(begin_); }
  bool Failed() const { return failed_; }

 private:
  // Moves the unread bytes to the front and reads more behind them, growing the buffer when
  // one line fills it; false when nothing more came.
  bool ReadMore();
  // Marks every LF, CR and Ctrl+Z of the buffer in `stops_`, one bit a byte.
  void MarkStops();
  // The next line when it ends at the buffer's end, with a lone CR, or at a Ctrl+Z.
  bool NextViewAtEdge(std::string_view& line, std::string_view* ending);
  // Index of the first LF, CR or Ctrl+Z at or after `from`, else end_.
  size_t FindStop(size_t from) const {
    size_t word = from / 64;
    if (word >= stops_.size()) return end_;
    uint64_t bits = stops_[word] & (~uint64_t{0} << (from % 64));
    while (bits == 0) {
      if (++word == stops_.size()) return end_;
      bits = stops_[word];
    }
    return word * 64 + static_cast<size_t>(__builtin_ctzll(bits));
  }

  File& file_;
  std::vector<char> buffer_;     // 64 bytes longer than its use, so blocks can be read whole
  std::vector<uint64_t> stops_;  // bit i of word w: buffer_[64 * w + i] ends a line
  size_t begin_ = 0;             // first unread byte
  size_t end_ = 0;               // end of the bytes read
  int64_t bufferStart_ = 0;      // file position of buffer_[0]
  bool atEnd_ = false;
  bool failed_ = false;
};

}  // namespace tolvar
