// Finding a text with its letter case ignored: in raw bytes, with the vector compares of the
// host processor, fast enough for a pass over a whole mailbox, and in characters as the
// screen shows them.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tolvar {

// The small letter of a capital one: ASCII, Latin-1, Latin Extended-A, Greek and Cyrillic;
// any other character as it is.
char32_t FoldedChar(char32_t ch);
std::u32string FoldedChars(std::u32string_view chars);

// Finds `wanted` among bytes, ASCII letters of either case matching; other bytes match only
// themselves. Vector compares pick the places where its first and last bytes stand.
class FoldedBytes {
 public:
  explicit FoldedBytes(std::string_view wanted);

  // Where the first match begins; npos when none. An empty text is found at once.
  size_t In(std::string_view bytes) const;
  size_t Size() const { return wanted_.size(); }
  // Some byte of the text is above 127.
  bool NonAscii() const { return nonAscii_; }

 private:
  bool MatchesAt(const char* at) const;
  size_t Scalar(std::string_view bytes, size_t from) const;
  size_t Sse2(std::string_view bytes) const;
  size_t Avx2(std::string_view bytes) const;

  std::string wanted_;  // ASCII letters small
  // Bytes are OR-ed with these before the compare: 0x20 for a letter, else 0.
  unsigned char firstCase_ = 0, lastCase_ = 0;
  bool nonAscii_ = false;
};

}  // namespace tolvar
