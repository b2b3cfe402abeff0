/*
 * Turns whole 64-byte blocks of a buffer into bitmaps of their LF, CR and Ctrl+Z bytes.
 * MarkStopWords hands the work to one of three loops that give the same bits, and goes by the
 * kernel it is given without asking the processor. Callers therefore pick the kernel from
 * AvailableStopKernels or FastestStopKernel, which examine the processor on first use and keep the
 * answer from then on.
 */
#include "platform/line_stops.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace tolvar {
namespace {

void MarkStopsScalar(const char* data, size_t words, uint64_t* stops) {
  for (size_t w = 0; w < words; ++w) {
    const char* at = data + w * kStopBlock;
    uint64_t mask = 0;
    for (size_t i = 0; i < kStopBlock; ++i) {
      const char c = at[i];
      // The widening comes before the shift because i reaches 63. A block that starts with
      // "ab\r\n" and has no other stop gives bits 2 and 3, a mask of 0xC.
      mask |= static_cast<uint64_t>(c == '\n' || c == '\r' || c == kCtrlZ) << i;
    }
    stops[w] = mask;
  }
}

#if defined(__SSE2__)
// One bit for each stop among the 16 bytes at `at`.
uint64_t StopMask16(const char* at) {
  // An unaligned load, so `data` may start at any address.
  const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
  const __m128i hits = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('\n')),
                                                 _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\r'))),
                                    _mm_cmpeq_epi8(bytes, _mm_set1_epi8(kCtrlZ)));
  return static_cast<unsigned>(_mm_movemask_epi8(hits));
}

void MarkStopsSse2(const char* data, size_t words, uint64_t* stops) {
  for (size_t w = 0; w < words; ++w) {
    const char* at = data + w * kStopBlock;
    // Each 16-bit piece is shifted by its byte offset in the block: a stop at byte 35 is bit 3 of
    // the third piece and bit 35 of the word.
    stops[w] = StopMask16(at) | StopMask16(at + 16) << 16 | StopMask16(at + 32) << 32 |
               StopMask16(at + 48) << 48;
  }
}
#endif

#if defined(__x86_64__)
// One bit for each stop among the 32 bytes at `at`.
__attribute__((target("avx2"))) uint64_t StopMask32(const char* at) {
  const __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
  const __m256i hits =
      _mm256_or_si256(_mm256_or_si256(_mm256_cmpeq_epi8(bytes, _mm256_set1_epi8('\n')),
                                      _mm256_cmpeq_epi8(bytes, _mm256_set1_epi8('\r'))),
                      _mm256_cmpeq_epi8(bytes, _mm256_set1_epi8(kCtrlZ)));
  // A stop at byte 31 makes the movemask result a negative int. Without the step through uint32_t,
  // sign extension would set bits 32 to 63 and mark false stops in the upper half of the word.
  return static_cast<uint32_t>(_mm256_movemask_epi8(hits));
}

__attribute__((target("avx2"))) void MarkStopsAvx2(const char* data, size_t words,
                                                   uint64_t* stops) {
  for (size_t w = 0; w < words; ++w) {
    const char* at = data + w * kStopBlock;
    stops[w] = StopMask32(at) | StopMask32(at + 32) << 32;
  }
}
#endif

// Kernels go in from slowest to fastest, because FastestStopKernel takes the last one.
std::vector<StopKernel> FindKernels() {
  std::vector<StopKernel> kernels = {StopKernel::Scalar};
#if defined(__SSE2__)
  kernels.push_back(StopKernel::Sse2);
#endif
#if defined(__x86_64__)
  // The AVX2 kernels count bits with POPCNT, which every processor with AVX2 has.
  if (__builtin_cpu_supports("avx2") && __builtin_cpu_supports("popcnt"))
    kernels.push_back(StopKernel::Avx2);
#endif
  return kernels;
}

}  // namespace

const std::vector<StopKernel>& AvailableStopKernels() {
  static const std::vector<StopKernel> kernels = FindKernels();
  return kernels;
}

StopKernel FastestStopKernel() {
  // Scalar is in the list on every processor, so back() has an element to return.
  static const StopKernel fastest = AvailableStopKernels().back();
  return fastest;
}

void MarkStopWords(StopKernel kernel, const char* data, size_t words, uint64_t* stops) {
  switch (kernel) {
#if defined(__x86_64__)
    case StopKernel::Avx2:
      return MarkStopsAvx2(data, words, stops);
#endif
#if defined(__SSE2__)
    case StopKernel::Sse2:
      return MarkStopsSse2(data, words, stops);
#endif
    // Scalar lands here, and so does a kernel whose code is not compiled for this target.
    default:
      return MarkStopsScalar(data, words, stops);
  }
}

}  // namespace tolvar
