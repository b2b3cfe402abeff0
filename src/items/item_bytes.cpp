/*
 * Examines the edges of byte ranges and copies ranges in blocks. The checks return no value when
 * the bytes they need cannot be read, which callers must keep apart from a real answer.
 */
#include "items/item_bytes.h"

#include <algorithm>

#include "mailfile/index_file_io.h"

namespace tolvar {
namespace {

constexpr char kCtrlZ = 26;
constexpr int64_t kFirstLook = 512;

}  // namespace

std::optional<bool> BeginsLine(File& file, int64_t position) {
  if (position == 0) return true;
  std::optional<std::string> around = ReadBytes(file, position - 1, 2);
  if (!around || around->empty()) return std::nullopt;
  const char before = (*around)[0];
  // In "A", CR, LF, "B" position 2 lies inside the line end and gives false, position 3 gives
  // true. At the end of the file only one byte comes back, and a CR there ends its line.
  const bool lfFollows = around->size() > 1 && (*around)[1] == '\n';
  return before == '\n' || (before == '\r' && !lfFollows);
}

std::optional<int64_t> EndBeforeCtrlZ(File& file, int64_t start, int64_t end) {
  while (end > start) {
    const int64_t from = std::max(start, end - kFirstLook);
    std::optional<std::string> bytes = ReadBytes(file, from, static_cast<size_t>(end - from));
    if (!bytes || static_cast<int64_t>(bytes->size()) != end - from) return std::nullopt;
    const size_t kept = bytes->find_last_not_of(kCtrlZ);
    // With start 0 and end 1000 the read begins at 488; a last other byte at offset 509 gives 998,
    // dropping two Ctrl+Z.
    if (kept != std::string::npos) return from + static_cast<int64_t>(kept) + 1;
    end = from;
  }
  return end;
}

std::optional<ItemEnd> ReadItemEndOf(File& file, int64_t start, int64_t end) {
  // Each round reads a tail twice as long, until it holds three lines or reaches `start`, so the
  // loop ends for any range.
  for (int64_t look = kFirstLook;; look *= 2) {
    const int64_t from = std::max(start, end - look);
    std::optional<std::string> bytes = ReadBytes(file, from, static_cast<size_t>(end - from));
    if (!bytes || static_cast<int64_t>(bytes->size()) != end - from) return std::nullopt;
    const bool whole = from == start;
    ItemEnd itemEnd = ReadItemEnd(*bytes, whole);
    if (whole || itemEnd.lines >= 3) return itemEnd;
  }
}

bool RangeCopier::Copy(File& from, int64_t start, int64_t end, File& to) {
  while (start < end) {
    const size_t want = static_cast<size_t>(std::min<int64_t>(end - start, kChunk));
    const int64_t got = from.ReadAt(start, buffer_.data(), want);
    // A read of fewer bytes is made up in the next round; 0 means the source ended before `end`.
    if (got <= 0) return false;
    if (!to.WriteAll(std::string_view(buffer_.data(), static_cast<size_t>(got)))) return false;
    start += got;
    // This runs on across calls, so `total_` has to cover all ranges given to one copier.
    done_ += got;
    if (progress_) progress_(done_, total_);
  }
  return true;
}

}  // namespace tolvar
