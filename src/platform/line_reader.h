// Reads a text file line by line: a line ends at CR LF, at a lone LF or at a lone CR, and a
// Ctrl+Z ends the file. Binary bytes pass through. The buffer never grows: a line longer
// than it is cut, or handed out in parts, so a huge line costs no more memory than a short one.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file.h"
#include "platform/line_stops.h"

namespace tolvar {

// What the reader makes of a line longer than its buffer.
enum class LongLines {
  Cut,    // the line is given cut to the buffer's size, and the rest is read past
  Parts,  // the line comes in parts of at most the buffer's size (see LineGoesOn)
};

class LineReader {
 public:
  static constexpr size_t kDefaultBufferSize = 64 * 1024;

  // A buffer of fewer than 2 bytes is made 2 bytes long. Line ends are found with `kernel`,
  // which tests choose.
  explicit LineReader(File& file, LongLines longLines = LongLines::Cut,
                      size_t bufferSize = kDefaultBufferSize,
                      StopKernel kernel = FastestStopKernel());

  // The next line without its ending, as a view into the reader's buffer that stays valid
  // until the next call; false at the end of the file (or at a Ctrl+Z). A last line without
  // an ending is still returned. `ending` receives the bytes that ended it ("" at the end,
  // and for a part that goes on).
  bool NextView(std::string_view& line, std::string_view* ending = nullptr) {
    return WholeLineInBuffer(line, ending) || NextAtEdge(line, ending);
  }
  // The same, copied.
  bool Next(std::string& line, std::string* ending = nullptr);
  // Passes over the whole lines in the buffer that end with LF or CR LF, up to the first that
  // begins with `first`, holds a lone CR or a Ctrl+Z; returns how many it passed. The next
  // line read is the one it stopped at. `first` is no LF, CR or Ctrl+Z.
  int64_t PassLinesUpTo(char first);
  // The same, and whether the last line passed (when any was) is empty.
  int64_t PassLinesUpTo(char first, bool& lastEmpty);
  // Parts: the view just given does not end its line; the next one goes on with it (the last
  // part may be empty).
  bool LineGoesOn() const { return goesOn_; }
  // Byte position (0-based) of the next line's first byte (of the next part's, after a part
  // that goes on); reading starts where the file stands when the reader is made. At the end,
  // the position of the end (or of the Ctrl+Z).
  int64_t Position() const { return bufferStart_ + static_cast<int64_t>(begin_); }
  bool Failed() const { return failed_; }
  // Bytes the reader holds for lines, whatever their length.
  size_t BufferCapacity() const { return buffer_.capacity() + cut_.capacity(); }

 private:
  // Most lines end well inside the buffer with a LF or a CR LF.
  bool WholeLineInBuffer(std::string_view& line, std::string_view* ending) {
    const size_t stop = FindStop(begin_);
    if (stop + 1 >= end_) return false;
    const char* data = buffer_.data();
    const size_t length = data[stop] == '\n'                             ? 1
                          : data[stop] == '\r' && data[stop + 1] == '\n' ? 2
                                                                         : 0;
    if (length == 0) return false;
    line = std::string_view(data + begin_, stop - begin_);
    if (ending) *ending = std::string_view(data + stop, length);
    begin_ = stop + length;
    goesOn_ = false;
    return true;
  }
  // Bytes of the buffer lines are read into.
  size_t Room() const;
  // Moves the unread bytes to the front and reads more behind them; false when nothing
  // more came.
  bool ReadMore();
  // Marks the LFs, CRs and Ctrl+Zs of a run of blocks from the block `word` on in `stops_`,
  // one bit a byte; false when that block holds no byte read. Blocks are marked when a line is
  // looked for in them, so that those passed over whole are never marked.
  bool MarkStops(size_t word);
  // The next line or part when it does not end inside the buffer with LF or CR LF; a long
  // line is cut here in Cut mode.
  bool NextAtEdge(std::string_view& line, std::string_view* ending);
  // The same, a long line given in parts.
  bool NextPartAtEdge(std::string_view& line, std::string_view* ending);
  // Keeps the part `line` as the cut line and reads past the rest of its line.
  void CutRest(std::string_view& line, std::string_view* ending);
  // Index of the first LF, CR or Ctrl+Z at or after `from`, else end_.
  size_t FindStop(size_t from) {
    size_t word = from / 64;
    if ((word < markedFrom_ || word >= markedTo_) && !MarkStops(word)) return end_;
    uint64_t bits = stops_[word] & (~uint64_t{0} << (from % 64));
    while (bits == 0) {
      if (++word == markedTo_ && !MarkStops(word)) return end_;
      bits = stops_[word];
    }
    return word * 64 + static_cast<size_t>(__builtin_ctzll(bits));
  }

  File& file_;
  LongLines longLines_;
  StopKernel kernel_;
  std::vector<char> buffer_;     // 64 bytes longer than its use, so blocks can be read whole
  std::vector<uint64_t> stops_;  // bit i of word w: buffer_[64 * w + i] may end a line
  size_t markedFrom_ = 0;        // the words of stops_ marked for the bytes read now
  size_t markedTo_ = 0;
  std::string cut_;          // Cut: the kept front of a line longer than the buffer
  size_t begin_ = 0;         // first unread byte
  size_t end_ = 0;           // end of the bytes read
  int64_t bufferStart_ = 0;  // file position of buffer_[0]
  bool goesOn_ = false;      // the last part given does not end its line
  bool atEnd_ = false;
  bool failed_ = false;
};

}  // namespace tolvar
