// Where lines may end among a buffer's bytes: one bit for each LF, CR and Ctrl+Z, a 64-bit word
// for each 64 bytes. Kernels for three kinds of processor give the same bits; the reader uses
// the fastest this one runs, and tests run each of them here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tolvar {

// The bytes one word of stops covers.
inline constexpr size_t kStopBlock = 64;
// The byte that ends a file for reading.
inline constexpr char kCtrlZ = 26;

enum class StopKernel {
  Scalar,  // a byte at a time, on any processor
  Sse2,    // 16 bytes a compare
  Avx2,    // 32 bytes a compare
};

// The kernels this processor runs, Scalar first.
const std::vector<StopKernel>& AvailableStopKernels();
// The fastest of them.
StopKernel FastestStopKernel();

// Bit i of stops[w] tells whether data[64 * w + i] is a LF, CR or Ctrl+Z, for `words` whole
// blocks of kStopBlock bytes. `kernel` must be one the processor runs.
void MarkStopWords(StopKernel kernel, const char* data, size_t words, uint64_t* stops);

}  // namespace tolvar
