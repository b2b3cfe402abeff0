// Bytes of a kind found a block of 64 bytes at a time, one bit of a word for each byte, by
// vector compares where the processor has them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace tolvar {

// The bytes one word of marks covers.
inline constexpr size_t kByteBlock = 64;

// Bit i set where the byte at `at` + i is above 127, for the block there.
uint64_t HighByteBits(const char* at);

// The next byte of two kinds in a text: each block's bytes of those kinds are marked when the
// search first reaches it, and each next one is then a count of trailing zeros away. A text
// with one such byte every few dozen bytes is searched without a call, or a branch, for each.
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
