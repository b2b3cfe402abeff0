// The yardstick every benchmark stands beside: read with a 64 KiB buffer and count the line
// feeds of each whole buffer with vector compares, as `wc -l` does; no call per line.
#pragma once

#include <benchmark/benchmark.h>
#include <fcntl.h>

#include <cstdint>
#include <cstring>
#include <string>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "platform/file.h"

namespace tolvar {

// The line feeds among `size` bytes, 32 bytes a step (16 without AVX2).
#if defined(__x86_64__)
__attribute__((target("avx2"))) inline int64_t CountLineFeedsAvx2(const char* at, size_t size) {
  int64_t count = 0;
  size_t i = 0;
  const __m256i lf = _mm256_set1_epi8('\n');
  for (; i + 32 <= size; i += 32) {
    const __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at + i));
    count += __builtin_popcount(
        static_cast<unsigned>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(bytes, lf))));
  }
  for (; i < size; ++i) count += at[i] == '\n';
  return count;
}
#endif

inline int64_t CountLineFeeds(const char* at, size_t size) {
#if defined(__x86_64__)
  static const bool avx2 = __builtin_cpu_supports("avx2");
  if (avx2) return CountLineFeedsAvx2(at, size);
#endif
  int64_t count = 0;
  size_t i = 0;
#if defined(__SSE2__)
  const __m128i lf = _mm_set1_epi8('\n');
  for (; i + 16 <= size; i += 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + i));
    count +=
        __builtin_popcount(static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, lf))));
  }
#endif
  for (; i < size; ++i) count += at[i] == '\n';
  return count;
}

// Bytes read; the line count goes to `lines`.
inline int64_t PlainScan(File& file, int64_t& lines) {
  static std::string buffer(64 * 1024, '\0');
  int64_t bytes = 0;
  lines = 0;
  for (int64_t got; (got = file.Read(buffer.data(), buffer.size())) > 0; bytes += got)
    lines += CountLineFeeds(buffer.data(), static_cast<size_t>(got));
  return bytes;
}

// The scan of the file at `path` as a benchmark's timed loop.
inline void PlainScanBenchmark(benchmark::State& state, const std::string& path) {
  for (auto _ : state) {
    File file(open(path.c_str(), O_RDONLY | O_CLOEXEC));
    int64_t lines = 0;
    const int64_t bytes = PlainScan(file, lines);
    benchmark::DoNotOptimize(lines);
    state.SetBytesProcessed(state.bytes_processed() + bytes);
  }
}

}  // namespace tolvar
