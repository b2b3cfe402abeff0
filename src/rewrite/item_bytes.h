// Reading and copying items as byte ranges of their files, so that every line keeps its own
// line end and no line passes through a string on the way.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/file.h"
#include "rewrite/rewrite_text.h"

namespace tolvar {

// Whether the 0-based byte `position` begins a line: the file's first byte, or the byte after
// a LF, or after a CR that no LF follows.
std::optional<bool> BeginsLine(File& file, int64_t position);
// `end` moved back over the Ctrl+Z bytes just before it (not below `start`): a DOS file's end
// mark, which would hide whatever is written after it from every reader.
std::optional<int64_t> EndBeforeCtrlZ(File& file, int64_t start, int64_t end);
// How the bytes [start, end) end (their last lines); only as much is read as that needs.
std::optional<ItemEnd> ReadItemEndOf(File& file, int64_t start, int64_t end);

// The bytes [start, end) take once each line that a reader of an mbox would take for a
// postmark is quoted with one more ">"; none on a read that comes short or fails.
std::optional<int64_t> QuotedSize(File& file, int64_t start, int64_t end);

// Copies bytes [start, end) of `from` to the end of what `to` has been given; false on a read
// that comes short or fails, or a failed write.
class RangeCopier {
 public:
  explicit RangeCopier(ByteProgress progress = {}, int64_t total = 0)
      : buffer_(kChunk), progress_(std::move(progress)), total_(total) {}
  bool Copy(File& from, int64_t start, int64_t end, File& to);
  // The same, quoted as QuotedSize counts.
  bool CopyQuoted(File& from, int64_t start, int64_t end, File& to);

 private:
  // Writes bytes read, and tells the progress.
  bool Put(std::string_view bytes, File& to);

  static constexpr size_t kChunk = 1 << 20;
  std::vector<char> buffer_;
  ByteProgress progress_;
  int64_t total_;
  int64_t done_ = 0;
};

}  // namespace tolvar
