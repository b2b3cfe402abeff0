// Reads a text file line by line: a line ends at CR LF, at a lone LF or at a lone CR, and a
// Ctrl+Z ends the file. Lines of any length; binary bytes pass through.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/file.h"

namespace tolvar {

class LineReader {
 public:
  explicit LineReader(File& file, size_t bufferSize = 64 * 1024);

  // The next line without its ending; false at the end of the file (or at a Ctrl+Z). A last
  // line without an ending is still returned. `ending` receives the bytes that ended it.
  bool Next(std::string& line, std::string* ending = nullptr);
  // Byte position (0-based) of the next line's first byte; reading starts where the file
  // stands when the reader is made. At the end, the position of the end (or of the Ctrl+Z).
  int64_t Position() const { return position_; }
  bool Failed() const { return failed_; }

 private:
  // Where the next occurrence of one line-ending byte lies in the buffer (end_ when it holds
  // none), found with memchr and kept until the reading passes it, so that a buffer is
  // scanned about once per byte value however its lines are ended.
  struct NextByte {
    char byte;
    size_t at = 0;
    bool known = false;
  };

  bool Fill();
  size_t Locate(NextByte& next);
  // Index of the first line-ending byte (CR, LF or Ctrl+Z) at or after begin_, else end_.
  size_t NextStop();
  void Consume(size_t count);

  File& file_;
  std::vector<char> buffer_;
  size_t begin_ = 0;
  size_t end_ = 0;
  int64_t position_ = 0;
  bool atEnd_ = false;
  bool failed_ = false;
  NextByte nextLf_{'\n'};
  NextByte nextCr_{'\r'};
  NextByte nextEof_{'\x1a'};
};

}  // namespace tolvar
