// The names of the line-stop kernels, for the messages of tests that run each of them.
#pragma once

#include "platform/line_stops.h"

namespace tolvar::testing {

inline const char* KernelName(StopKernel kernel) {
  switch (kernel) {
    case StopKernel::Scalar:
      return "scalar";
    case StopKernel::Sse2:
      return "SSE2";
    case StopKernel::Avx2:
      return "AVX2";
  }
  return "?";
}

}  // namespace tolvar::testing
