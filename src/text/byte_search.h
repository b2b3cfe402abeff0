// The next byte of two kinds in a text, found a block of 64 bytes at a time: each block's
// bytes of those kinds are marked in one word by vector compares when the search first
// reaches it, and each next one is then a count of trailing zeros away. A text with one such
// byte every few dozen bytes is searched without a call, or a branch, for each.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace tolvar {

class ByteSearch {
 public:
  // Finds `first` and `second` (the same byte to find one kind) in `text`, which must outlive
  // the search.
  ByteSearch(std::string_view text, char first, char second);

  // The first of the bytes at or after `pos`, or the text's size when none is.
  size_t Next(size_t pos);

 private:
  void Mark(size_t block);

  std::string_view text_;
  char first_;
  char second_;
  size_t block_ = 0;  // where the block marked begins
  uint64_t bits_ = 0;
};

}  // namespace tolvar
