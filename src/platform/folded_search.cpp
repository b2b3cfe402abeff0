/*
 * Folds letter case and searches raw bytes for a text whatever the case of its ASCII letters. The
 * constructor folds the wanted text once; a search then runs the widest vector pass the processor
 * offers, which picks places by the first and last byte, confirms each with MatchesAt and leaves
 * the tail to Scalar. Searching changes nothing in the object. The folding of characters stands
 * apart and takes one code point at a time.
 */
#include "platform/folded_search.h"

#include <algorithm>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace tolvar {
namespace {

bool IsAsciiLetter(unsigned char byte) {
  // Sets the bit that parts the cases, 'A' (0x41) becoming 'a' (0x61). Other bytes change too, '@'
  // into '`', hence the range test afterwards.
  const unsigned char small = byte | 0x20;
  return small >= 'a' && small <= 'z';
}

unsigned char FoldedByte(unsigned char byte) { return IsAsciiLetter(byte) ? byte | 0x20 : byte; }

unsigned char CaseBit(unsigned char byte) { return IsAsciiLetter(byte) ? 0x20 : 0; }

}  // namespace

char32_t FoldedChar(char32_t ch) {
  if (ch < 0x80) return ch >= 'A' && ch <= 'Z' ? ch + 0x20 : ch;
  // U+00D7 is the multiplication sign, standing among the capitals.
  if (ch >= 0xC0 && ch <= 0xDE && ch != 0xD7) return ch + 0x20;
  // The exceptions do not pair with a neighbour: by parity alone U+0130 would become U+0131, and
  // U+0138 would become U+0139.
  if (ch >= 0x100 && ch <= 0x17F && ch != 0x130 && ch != 0x131 && ch != 0x138 && ch != 0x149) {
    // Capitals stand at even places up to U+0137 and after U+0178 at odd ones before it.
    const bool oddCapitals = (ch >= 0x139 && ch <= 0x148) || (ch >= 0x179 && ch <= 0x17E);
    if (oddCapitals) return ch % 2 == 1 ? ch + 1 : ch;
    // Its small letter lies back in Latin-1; the parity rule would give U+0179.
    if (ch == 0x178) return 0xFF;
    return ch % 2 == 0 ? ch + 1 : ch;
  }
  if (ch >= 0x391 && ch <= 0x3AB && ch != 0x3A2) return ch + 0x20;
  if (ch >= 0x410 && ch <= 0x42F) return ch + 0x20;
  // These capitals stand 0x50 below their small letters, not 0x20: U+0401 gives U+0451.
  if (ch >= 0x400 && ch <= 0x40F) return ch + 0x50;
  return ch;
}

std::u32string FoldedChars(std::u32string_view chars) {
  std::u32string folded(chars);
  std::transform(folded.begin(), folded.end(), folded.begin(), FoldedChar);
  return folded;
}

FoldedBytes::FoldedBytes(std::string_view wanted) {
  for (const char byte : wanted) {
    const auto value = static_cast<unsigned char>(byte);
    wanted_ += static_cast<char>(FoldedByte(value));
    nonAscii_ = nonAscii_ || value >= 0x80;
  }
  if (wanted_.empty()) return;
  firstCase_ = CaseBit(static_cast<unsigned char>(wanted_.front()));
  lastCase_ = CaseBit(static_cast<unsigned char>(wanted_.back()));
}

// Reads as many bytes as the wanted text has, with no bounds check; the callers' loop limits keep
// them inside the searched bytes.
bool FoldedBytes::MatchesAt(const char* at) const {
  for (size_t i = 0; i < wanted_.size(); ++i)
    if (FoldedByte(static_cast<unsigned char>(at[i])) != static_cast<unsigned char>(wanted_[i]))
      return false;
  return true;
}

size_t FoldedBytes::Scalar(std::string_view bytes, size_t from) const {
  if (bytes.size() < wanted_.size()) return std::string_view::npos;
  for (size_t i = from; i + wanted_.size() <= bytes.size(); ++i)
    if (MatchesAt(bytes.data() + i)) return i;
  return std::string_view::npos;
}

#if defined(__x86_64__)
// Needs a non-empty text, or `last` would wrap around; In sees to that.
size_t FoldedBytes::Sse2(std::string_view bytes) const {
  const size_t last = wanted_.size() - 1;
  const __m128i first = _mm_set1_epi8(wanted_.front());
  const __m128i end = _mm_set1_epi8(wanted_.back());
  const __m128i firstBit = _mm_set1_epi8(static_cast<char>(firstCase_));
  const __m128i endBit = _mm_set1_epi8(static_cast<char>(lastCase_));
  size_t i = 0;
  // Both loads must fit, the second beginning `last` bytes further on. For a 5-byte text in 40
  // bytes, blocks start at 0 and 16; 32 + 4 + 16 passes the end, so Scalar takes over from 32.
  for (; i + last + 16 <= bytes.size(); i += 16) {
    const char* at = bytes.data() + i;
    // A letter's bit brings both cases to the small one; any other byte has a zero bit and is
    // compared exactly.
    const __m128i a = _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(at)), firstBit);
    const __m128i b =
        _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(at + last)), endBit);
    auto mask = static_cast<unsigned>(
        _mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(a, first), _mm_cmpeq_epi8(b, end))));
    // Takes the lowest set bit first, so the leftmost match wins: mask 10100 in binary tries
    // places 2 and 4.
    for (; mask != 0; mask &= mask - 1)
      if (MatchesAt(at + __builtin_ctz(mask))) return i + static_cast<size_t>(__builtin_ctz(mask));
  }
  return Scalar(bytes, i);
}

// The attribute allows AVX2 instructions in this function alone, so it may run only after In has
// asked the processor.
__attribute__((target("avx2"))) size_t FoldedBytes::Avx2(std::string_view bytes) const {
  const size_t last = wanted_.size() - 1;
  const __m256i first = _mm256_set1_epi8(wanted_.front());
  const __m256i end = _mm256_set1_epi8(wanted_.back());
  const __m256i firstBit = _mm256_set1_epi8(static_cast<char>(firstCase_));
  const __m256i endBit = _mm256_set1_epi8(static_cast<char>(lastCase_));
  size_t i = 0;
  for (; i + last + 32 <= bytes.size(); i += 32) {
    const char* at = bytes.data() + i;
    const __m256i a =
        _mm256_or_si256(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(at)), firstBit);
    const __m256i b =
        _mm256_or_si256(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(at + last)), endBit);
    // With 32 places the top one is the sign bit of an int; unsigned keeps `mask - 1` from
    // overflowing.
    auto mask = static_cast<unsigned>(_mm256_movemask_epi8(
        _mm256_and_si256(_mm256_cmpeq_epi8(a, first), _mm256_cmpeq_epi8(b, end))));
    for (; mask != 0; mask &= mask - 1)
      if (MatchesAt(at + __builtin_ctz(mask))) return i + static_cast<size_t>(__builtin_ctz(mask));
  }
  return Scalar(bytes, i);
}
#else
size_t FoldedBytes::Sse2(std::string_view bytes) const { return Scalar(bytes, 0); }
size_t FoldedBytes::Avx2(std::string_view bytes) const { return Scalar(bytes, 0); }
#endif

size_t FoldedBytes::In(std::string_view bytes) const {
  if (wanted_.empty()) return 0;
#if defined(__x86_64__)
  // Static, so the processor is asked only once.
  static const bool avx2 = __builtin_cpu_supports("avx2");
  return avx2 ? Avx2(bytes) : Sse2(bytes);
#else
  return Scalar(bytes, 0);
#endif
}

}  // namespace tolvar
