// Reads lines at recorded byte positions of a file kept open, through a buffer of one block:
// paging through a long item reads the file once a block, not once a line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file.h"

namespace tolvar {

class PositionedLineReader {
 public:
  static constexpr size_t kBlockSize = 64 * 1024;

  // Reads `file`, opened by `name`, from now on.
  void Open(std::string name, File file);
  // The file is let go, and its buffer.
  void Close();
  // Open on the file of this name.
  bool ReadsFrom(std::string_view name) const { return file_.IsOpen() && name == name_; }

  // The line that begins at the 0-based byte `position`: up to its CR, LF or Ctrl+Z, form
  // feeds removed, cut to `maxLength` characters; only as much as that needs is read. Empty
  // when the file cannot be read there.
  std::string LineAt(int64_t position, size_t maxLength);

 private:
  // The block that holds `position` is in the buffer; false when nothing can be read there.
  bool Holds(int64_t position);

  std::string name_;
  File file_;
  std::vector<char> block_;
  int64_t blockStart_ = 0;  // file position of block_[0]
  size_t blockBytes_ = 0;   // bytes of block_ read
};

}  // namespace tolvar
