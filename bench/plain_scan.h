// The yardstick every benchmark stands beside: read with a 64 KiB buffer and count the lines
// with memchr.
#pragma once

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

}  // namespace tolvar
