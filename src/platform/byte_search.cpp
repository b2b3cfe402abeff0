/*
 * Finds bytes by turning a block of text into a word of marks, so that the next hit is a bit scan.
 * ByteSearch holds the marks of one block; Next answers from them and has Mark load a later block
 * when none is left. The block only moves forward, so a position before it is not searched again.
 */
#include "platform/byte_search.h"

#include <algorithm>
#include <bit>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tolvar {
namespace {

#if defined(__SSE2__)
// One bit for each of the two bytes among the 16 bytes at `at`.
uint64_t Marks16(const char* at, char first, char second) {
  const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
  const __m128i hits = _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(first)),
                                    _mm_cmpeq_epi8(bytes, _mm_set1_epi8(second)));
  return static_cast<unsigned>(_mm_movemask_epi8(hits));
}
#endif

// Bit i set where the byte at `at` + i is one of the two, for the `count` bytes there (at
// most a block).
uint64_t Marks(const char* at, size_t count, char first, char second) {
#if defined(__SSE2__)
  // Only a full block goes this way: the four loads read all 64 bytes and would run past the end
  // of a shorter last one.
  if (count == kByteBlock)
    return Marks16(at, first, second) | Marks16(at + 16, first, second) << 16 |
           Marks16(at + 32, first, second) << 32 | Marks16(at + 48, first, second) << 48;
#endif
  uint64_t bits = 0;
  for (size_t i = 0; i < count; ++i)
    bits |= static_cast<uint64_t>(at[i] == first || at[i] == second) << i;
  return bits;
}

}  // namespace

uint64_t HighByteBits(const char* at) {
#if defined(__SSE2__)
  uint64_t bits = 0;
  for (size_t i = 0; i < kByteBlock; i += 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + i));
    bits |= static_cast<uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(bytes))) << i;
  }
  return bits;
#else
  uint64_t bits = 0;
  for (size_t i = 0; i < kByteBlock; ++i)
    bits |= static_cast<uint64_t>(static_cast<unsigned char>(at[i]) >> 7) << i;
  return bits;
#endif
}

ByteSearch::ByteSearch(std::string_view text, char first, char second)
    : text_(text), first_(first), second_(second) {
  Mark(0);
}

size_t ByteSearch::Next(size_t pos) {
  for (;;) {
    if (pos < block_ + kByteBlock) {
      // Clears the marks before pos: with the block at 64 and pos 70, the shift by 6 drops bits 0
      // to 5.
      const uint64_t ahead = bits_ & (~uint64_t{0} << (pos > block_ ? pos - block_ : 0));
      if (ahead != 0) return block_ + static_cast<size_t>(std::countr_zero(ahead));
    }
    // Goes to the following block, or straight to the one holding pos: from block 0, pos 200 gives
    // 192 and skips two blocks unread.
    const size_t next = std::max(block_ + kByteBlock, pos / kByteBlock * kByteBlock);
    if (next >= text_.size()) return text_.size();
    Mark(next);
  }
}

void ByteSearch::Mark(size_t block) {
  block_ = block;
  bits_ = Marks(text_.data() + block, std::min(kByteBlock, text_.size() - block), first_, second_);
}

}  // namespace tolvar
