/*
 * Overwrites Ctrl+Z bytes with blanks, leaving the end of the file alone. BlankStrayCtrlZInFile
 * reads block after block, has BlankStrayCtrlZ edit each in memory and writes a changed one back
 * to its old place.
 */
#include "start/ctrl_z_purge.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace tolvar {
namespace {

constexpr char kCtrlZ = 26;

}  // namespace

bool BlankStrayCtrlZ(std::span<char> block, int64_t blockStart, int64_t fileSize) {
  // In a file of 10 bytes, offsets 0 to 6 may change and 7 to 9 stay. With three bytes or fewer
  // the end is 0 or negative and nothing is touched.
  const int64_t purgeEnd = fileSize - kCtrlZKeptTail;
  if (blockStart >= purgeEnd) return false;
  const size_t count = static_cast<size_t>(
      std::min<int64_t>(static_cast<int64_t>(block.size()), purgeEnd - blockStart));
  bool changed = false;
  for (char& byte : block.first(count)) {
    if (byte != kCtrlZ) continue;
    byte = ' ';
    changed = true;
  }
  return changed;
}

PurgeOutcome BlankStrayCtrlZInFile(File& file, size_t blockSize, const ByteProgress& progress) {
  const int64_t size = file.Size();
  if (size < 0) return PurgeOutcome::Stopped;
  const int64_t purgeEnd = size - kCtrlZKeptTail;
  // At least one byte, since reading into an empty block would get nothing and count as a failure.
  std::vector<char> block(std::max<size_t>(blockSize, 1));
  for (int64_t offset = 0; offset < purgeEnd;) {
    const size_t wanted = static_cast<size_t>(
        std::min<int64_t>(static_cast<int64_t>(block.size()), purgeEnd - offset));
    const int64_t got = file.ReadAt(offset, block.data(), wanted);
    // Getting no bytes before purgeEnd is a failure too, not a normal end.
    if (got <= 0) return PurgeOutcome::Stopped;
    std::span<char> read(block.data(), static_cast<size_t>(got));
    if (BlankStrayCtrlZ(read, offset, size)) {
      if (!file.Seek(offset) || !file.WriteAll(std::string_view(read.data(), read.size())))
        return PurgeOutcome::Stopped;
    }
    // Moves on by what was read, so a short read skips nothing.
    offset += got;
    if (progress) progress(offset, purgeEnd);
  }
  return file.Close() == 0 ? PurgeOutcome::Done : PurgeOutcome::Stopped;
}

}  // namespace tolvar
