// Blanking the Ctrl+Z characters of a file that would end it early for the reader; the
// file's last three bytes, where a closing Ctrl+Z belongs, are left as they are.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/file.h"

namespace tolvar {

// The bytes at the end of a file that keep a Ctrl+Z.
inline constexpr int64_t kCtrlZKeptTail = 3;

// `block` holds the bytes from `blockStart` of a file of `fileSize` bytes. Turns each
// Ctrl+Z in it that lies before the file's last three bytes into a blank; true when one
// changed.
bool BlankStrayCtrlZ(std::span<char> block, int64_t blockStart, int64_t fileSize);

enum class PurgeOutcome {
  Done,
  // A read or a write failed: the blocks before it are purged, the rest is untouched.
  Stopped,
};

inline constexpr size_t kPurgeBlockSize = 64 * 1024;

// Purges a file opened for reading and writing, in place and block by block, and closes it:
// only blocks that change are written back, and the file keeps its length. A failed close
// (a write the disk refused late) also counts as Stopped. `progress` hears of each block.
PurgeOutcome BlankStrayCtrlZInFile(File& file, size_t blockSize = kPurgeBlockSize,
                                   const ByteProgress& progress = {});

}  // namespace tolvar
