// Eight bytes looked at a step: a word of them marked where a byte is of a kind, and the first
// marked one found.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

namespace tolvar {

inline constexpr uint64_t kLowSevenBits = 0x7F7F7F7F7F7F7F7F;

inline uint64_t WordAt(const char* bytes) {
  uint64_t word;
  std::memcpy(&word, bytes, sizeof word);
  return word;
}

// The high bit of each byte of `word` above 127 set, the rest clear.
inline uint64_t HighBytes(uint64_t word) { return word & ~kLowSevenBits; }

// The high bit of each byte of `word` that is `byte` set, the rest clear.
inline uint64_t BytesEqual(uint64_t word, unsigned char byte) {
  const uint64_t differs = word ^ (0x0101010101010101 * byte);
  return ~(((differs & kLowSevenBits) + kLowSevenBits) | differs | kLowSevenBits);
}

// Where the first byte in memory whose high bit `marks` sets lies in its word: 0 to 7, 8 when
// none.
inline int FirstMarkedByte(uint64_t marks) {
  if (marks == 0) return 8;
  if constexpr (std::endian::native == std::endian::little) return std::countr_zero(marks) / 8;
  return std::countl_zero(marks) / 8;
}

}  // namespace tolvar
