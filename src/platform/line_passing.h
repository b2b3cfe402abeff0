// Passing over many lines of a buffer at once, where each of them matters only as one more
// line: the line feeds are counted 32 or 16 bytes a compare, and the pass stops at the first
// line that needs a closer look.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/line_stops.h"

namespace tolvar {

struct PassedLines {
  int64_t count = 0;  // whole lines passed over
  size_t next = 0;    // where the line after them begins
};

// From `from`, where a line begins, passes over the lines of data[from, to) that end with LF
// or CR LF, and stops at the first line that begins with `first`, holds a CR not followed by
// LF or a Ctrl+Z, or does not end before `to`. `first` is no LF, CR or Ctrl+Z. The kernels
// read whole blocks of kStopBlock bytes and the byte after each: data[to, to + kStopBlock)
// must be readable.
PassedLines PassLines(StopKernel kernel, const char* data, size_t from, size_t to, char first);

}  // namespace tolvar
