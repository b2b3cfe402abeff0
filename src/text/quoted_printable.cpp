#include "text/quoted_printable.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tolvar {
namespace {

// The value of each byte as a hex digit of either case, -1 for any other: looked up, as an
// escape is decoded every few bytes of a text in most charsets.
constexpr std::array<int8_t, 256> kHexValues = [] {
  std::array<int8_t, 256> values{};
  values.fill(-1);
  for (int i = 0; i < 10; ++i) values['0' + i] = static_cast<int8_t>(i);
  for (int i = 0; i < 6; ++i) {
    values['A' + i] = static_cast<int8_t>(10 + i);
    values['a' + i] = static_cast<int8_t>(10 + i);
  }
  return values;
}();

int HexValue(char c) { return kHexValues[static_cast<unsigned char>(c)]; }

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Whether `at`, just after an "=", holds only blanks up to a line end or the end of the text
// (a lone CR counts there): a soft line break. Moves `at` past it when so.
bool SkipSoftBreak(const char*& at, const char* end) {
  const char* pos = at;
  while (pos < end && IsBlank(*pos)) ++pos;
  if (pos < end && *pos == '\r') ++pos;
  if (pos < end && *pos != '\n') return false;
  at = pos < end ? pos + 1 : end;
  return true;
}

// The blanks that end the line written since `lineStart` (not counting those decoded) taken
// off `out`, and so the CR of its line end when `crlf`.
void EndLine(char*& out, const char* lineStart, bool crlf) {
  if (crlf) --out;
  while (out > lineStart && IsBlank(out[-1])) --out;
  if (crlf) *out++ = '\r';
}

#if defined(__SSE2__)
// One bit for each "=" or LF among the 16 bytes at `at`.
uint64_t EventMask16(const char* at) {
  const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
  const __m128i hits = _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('=')),
                                    _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\n')));
  return static_cast<unsigned>(_mm_movemask_epi8(hits));
}
#endif

// Bit i set where the byte at `at` + i is an "=" or a LF, the only bytes that change
// anything, for the `count` bytes there (at most 64); a whole block by vector compares, so
// that its marks do not wait for the bytes before them to be decoded.
uint64_t EventBits(const char* at, size_t count) {
#if defined(__SSE2__)
  if (count == 64)
    return EventMask16(at) | EventMask16(at + 16) << 16 | EventMask16(at + 32) << 32 |
           EventMask16(at + 48) << 48;
#endif
  uint64_t bits = 0;
  for (size_t i = 0; i < count; ++i)
    bits |= static_cast<uint64_t>(at[i] == '=' || at[i] == '\n') << i;
  return bits;
}

// The next "=" or LF at or after `pos`, or the end, by the marks of the block of 64 bytes it
// lies in: each block is marked once, when the search first reaches it.
class Events {
 public:
  explicit Events(std::string_view text) : text_(text) { Mark(0); }

  size_t Next(size_t pos) {
    for (;;) {
      if (pos < block_ + 64) {
        const uint64_t ahead = bits_ & (~uint64_t{0} << (pos > block_ ? pos - block_ : 0));
        if (ahead != 0) return block_ + static_cast<size_t>(std::countr_zero(ahead));
      }
      const size_t next = std::max(block_ + 64, pos / 64 * 64);
      if (next >= text_.size()) return text_.size();
      Mark(next);
    }
  }

 private:
  void Mark(size_t block) {
    block_ = block;
    bits_ = EventBits(text_.data() + block, std::min<size_t>(64, text_.size() - block));
  }

  std::string_view text_;
  size_t block_ = 0;
  uint64_t bits_ = 0;
};

// The `count` bytes at `in` copied to `out`; a short run as one move of 32 bytes, which may
// write past it: the decoded text is never ahead of the encoded one, so that stays within it.
void CopyRun(char* out, const char* in, size_t count, const char* end) {
  if (count <= 32 && end - in >= 32) {
    std::memcpy(out, in, 32);
  } else {
    std::memcpy(out, in, count);
  }
}

}  // namespace

std::string DecodeQuotedPrintable(std::string_view encoded) {
  std::string decoded(encoded.size(), '\0');
  const char* const in = encoded.data();
  const char* const end = in + encoded.size();
  char* const first = decoded.data();
  char* out = first;
  const char* lineStart = out;  // where the blanks that may be taken off begin
  Events events(encoded);
  for (size_t pos = 0; pos < encoded.size();) {
    const size_t event = events.Next(pos);
    CopyRun(out, in + pos, event - pos, end);
    out += event - pos;
    if (event == encoded.size()) break;
    pos = event + 1;
    if (in[event] == '\n') {
      EndLine(out, lineStart, out > lineStart && out[-1] == '\r');
      *out++ = '\n';
      lineStart = out;
      continue;
    }
    const bool room = encoded.size() - pos >= 2;
    const int high = room ? HexValue(in[pos]) : -1;
    const int low = room ? HexValue(in[pos + 1]) : -1;
    const char* after = in + pos;
    if ((high | low) >= 0) {
      *out++ = static_cast<char>(high * 16 + low);
      pos += 2;
      lineStart = out;
    } else if (SkipSoftBreak(after, end)) {
      pos = static_cast<size_t>(after - in);
      lineStart = out;
    } else {
      *out++ = '=';
    }
  }
  // The last line, without a line end, loses its blanks and a CR that ends it.
  if (out > lineStart && out[-1] == '\r') --out;
  EndLine(out, lineStart, false);
  decoded.resize(static_cast<size_t>(out - first));
  return decoded;
}

}  // namespace tolvar
