#include "platform/line_passing.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace tolvar {
namespace {

constexpr int kBlockBits = static_cast<int>(kStopBlock);

// Where the line that holds data[at] (or ends just before it) begins, not before `from`.
size_t LineStart(const char* data, size_t from, size_t at) {
  const void* lineFeed = memrchr(data + from, '\n', at - from);
  return lineFeed ? static_cast<size_t>(static_cast<const char*>(lineFeed) - data) + 1 : from;
}

// The bits of the block at `block` whose bytes lie in [from, to).
uint64_t KeptBits(size_t block, size_t from, size_t to) {
  uint64_t keep = ~uint64_t{0};
  if (from > block) keep <<= from - block;
  if (to - block < kStopBlock) keep &= (uint64_t{1} << (to - block)) - 1;
  return keep;
}

// What a block of kStopBlock bytes holds that the pass stops at, one bit a byte.
struct StopBits {
  uint64_t others = 0;       // a CR not followed by LF, a Ctrl+Z: stop before it
  uint64_t beforeFirst = 0;  // a LF followed by the byte looked for: stop after it
};

// The pass ends in the block at `block`, at the first place that `stops` gives.
PassedLines StopAt(const char* data, size_t from, size_t block, uint64_t lineFeeds, StopBits stops,
                   int64_t count) {
  int stop = stops.others != 0 ? __builtin_ctzll(stops.others) : kBlockBits;
  if (stops.beforeFirst != 0) stop = std::min(stop, __builtin_ctzll(stops.beforeFirst) + 1);
  if (stop < kBlockBits) lineFeeds &= (uint64_t{1} << stop) - 1;
  return {count + __builtin_popcountll(lineFeeds),
          LineStart(data, from, block + static_cast<size_t>(stop))};
}

PassedLines PassLinesScalar(const char* data, size_t from, size_t to, char first) {
  int64_t count = 0;
  size_t start = from;  // of the line being passed
  for (size_t i = from; i < to; ++i) {
    const char c = data[i];
    if (c == '\n') {
      ++count;
      start = i + 1;
    } else if ((i == start && c == first) || c == kCtrlZ ||
               (c == '\r' && (i + 1 == to || data[i + 1] != '\n'))) {
      break;
    }
  }
  return {count, start};
}

// A look at the block at `at`: its line feeds, and whether it holds a stop at all.
struct BlockLook {
  uint64_t lineFeeds;
  bool quiet;
};

// The vector kernels: each block is compared with itself and with itself a byte on, so that
// a LF followed by the byte looked for, and a CR not followed by LF, show in one compare.
// The loop is the same for each; `Kernel` gives the look at a block and its stop bits.
template <class Kernel>
PassedLines PassBlocks(const char* data, size_t from, size_t to, char first) {
  if (from >= to || data[from] == first) return {0, from};
  int64_t count = 0;
  for (size_t block = from & ~(kStopBlock - 1); block < to; block += kStopBlock) {
    const BlockLook look = Kernel::Look(data + block, first);
    // Most blocks are whole and hold no stop: their line feeds are all they add.
    if (look.quiet && block >= from && to - block >= kStopBlock) {
      count += __builtin_popcountll(look.lineFeeds);
      continue;
    }
    const uint64_t keep = KeptBits(block, from, to);
    if (!look.quiet) {
      StopBits stops = Kernel::Stops(data + block, first);
      stops.others &= keep;
      stops.beforeFirst &= keep;
      if ((stops.others | stops.beforeFirst) != 0)
        return StopAt(data, from, block, look.lineFeeds & keep, stops, count);
    }
    count += __builtin_popcountll(look.lineFeeds & keep);
  }
  return {count, LineStart(data, from, to)};
}

#if defined(__SSE2__)
struct Sse2 {
  static __m128i At(const char* at) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
  }
  static __m128i Is(__m128i bytes, char c) { return _mm_cmpeq_epi8(bytes, _mm_set1_epi8(c)); }
  static uint64_t Bits(__m128i hits, int part) {
    return static_cast<uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(hits))) << (16 * part);
  }
  // Among the 16 bytes at `at`: a CR not followed by LF, or a Ctrl+Z; a LF followed by `first`.
  static __m128i Others(const char* at) {
    const __m128i bytes = At(at);
    return _mm_or_si128(_mm_andnot_si128(Is(At(at + 1), '\n'), Is(bytes, '\r')), Is(bytes, kCtrlZ));
  }
  static __m128i BeforeFirst(const char* at, char first) {
    return _mm_and_si128(Is(At(at), '\n'), Is(At(at + 1), first));
  }
  static BlockLook Look(const char* at, char first) {
    uint64_t lineFeeds = 0;
    __m128i any = _mm_setzero_si128();
    for (int part = 0; part < 4; ++part) {
      const char* p = at + 16 * part;
      lineFeeds |= Bits(Is(At(p), '\n'), part);
      any = _mm_or_si128(any, _mm_or_si128(Others(p), BeforeFirst(p, first)));
    }
    return {lineFeeds, _mm_movemask_epi8(any) == 0};
  }
  static StopBits Stops(const char* at, char first) {
    StopBits stops;
    for (int part = 0; part < 4; ++part) {
      stops.others |= Bits(Others(at + 16 * part), part);
      stops.beforeFirst |= Bits(BeforeFirst(at + 16 * part, first), part);
    }
    return stops;
  }
};

__attribute__((flatten)) PassedLines PassLinesSse2(const char* data, size_t from, size_t to,
                                                   char first) {
  return PassBlocks<Sse2>(data, from, to, first);
}
#endif

#if defined(__x86_64__)
struct Avx2 {
  __attribute__((target("avx2"))) static __m256i At(const char* at) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
  }
  __attribute__((target("avx2"))) static __m256i Is(__m256i bytes, char c) {
    return _mm256_cmpeq_epi8(bytes, _mm256_set1_epi8(c));
  }
  __attribute__((target("avx2"))) static uint64_t Bits(__m256i hits, int part) {
    return static_cast<uint64_t>(static_cast<uint32_t>(_mm256_movemask_epi8(hits))) << (32 * part);
  }
  __attribute__((target("avx2"))) static __m256i Others(const char* at) {
    const __m256i bytes = At(at);
    return _mm256_or_si256(_mm256_andnot_si256(Is(At(at + 1), '\n'), Is(bytes, '\r')),
                           Is(bytes, kCtrlZ));
  }
  __attribute__((target("avx2"))) static __m256i BeforeFirst(const char* at, char first) {
    return _mm256_and_si256(Is(At(at), '\n'), Is(At(at + 1), first));
  }
  __attribute__((target("avx2"))) static BlockLook Look(const char* at, char first) {
    const __m256i any =
        _mm256_or_si256(_mm256_or_si256(Others(at), BeforeFirst(at, first)),
                        _mm256_or_si256(Others(at + 32), BeforeFirst(at + 32, first)));
    return {Bits(Is(At(at), '\n'), 0) | Bits(Is(At(at + 32), '\n'), 1),
            _mm256_testz_si256(any, any) != 0};
  }
  __attribute__((target("avx2"))) static StopBits Stops(const char* at, char first) {
    return {Bits(Others(at), 0) | Bits(Others(at + 32), 1),
            Bits(BeforeFirst(at, first), 0) | Bits(BeforeFirst(at + 32, first), 1)};
  }
};

__attribute__((target("avx2,popcnt"), flatten)) PassedLines PassLinesAvx2(const char* data,
                                                                          size_t from, size_t to,
                                                                          char first) {
  return PassBlocks<Avx2>(data, from, to, first);
}
#endif

}  // namespace

PassedLines PassLines(StopKernel kernel, const char* data, size_t from, size_t to, char first) {
  switch (kernel) {
#if defined(__x86_64__)
    case StopKernel::Avx2:
      return PassLinesAvx2(data, from, to, first);
#endif
#if defined(__SSE2__)
    case StopKernel::Sse2:
      return PassLinesSse2(data, from, to, first);
#endif
    default:
      return PassLinesScalar(data, from, to, first);
  }
}

}  // namespace tolvar
