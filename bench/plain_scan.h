// The yardstick every benchmark stands beside: read with a 64 KiB buffer and count the lines
// with memchr.
#pragma once

#include <benchmark/benchmark.h>
#include <fcntl.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "platform/file.h"

namespace tolvar {

// Bytes read; the line count goes to `lines`.
inline int64_t PlainMemchrScan(File& file, int64_t& lines) {
  static std::string buffer(64 * 1024, '\0');
  int64_t bytes = 0;
  lines = 0;
  for (int64_t got; (got = file.Read(buffer.data(), buffer.size())) > 0; bytes += got) {
    const char* at = buffer.data();
    const char* end = at + got;
    while ((at = static_cast<const char*>(std::memchr(at, '\n', static_cast<size_t>(end - at)))))
      ++at, ++lines;
  }
  return bytes;
}

// The scan of the file at `path` as a benchmark's timed loop.
inline void PlainScanBenchmark(benchmark::State& state, const std::string& path) {
  for (auto _ : state) {
    File file(open(path.c_str(), O_RDONLY | O_CLOEXEC));
    int64_t lines = 0;
    const int64_t bytes = PlainMemchrScan(file, lines);
    benchmark::DoNotOptimize(lines);
    state.SetBytesProcessed(state.bytes_processed() + bytes);
  }
}

}  // namespace tolvar
