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
  // Byte position (0-based) of the next line's first byte.
  int64_t Position() const { return position_; }
  bool Failed() const { return failed_; }

 private:
  bool Fill();

  File& file_;
  std::vector<char> buffer_;
  size_t begin_ = 0;
  size_t end_ = 0;
  int64_t position_ = 0;
  bool atEnd_ = false;
  bool failed_ = false;
};

}  // namespace tolvar
