#include "platform/positioned_line_reader.h"

#include <algorithm>
#include <utility>

#include "platform/line_stops.h"

namespace tolvar {
namespace {

constexpr char kFormFeed = 12;

bool EndsLine(char c) { return c == '\r' || c == '\n' || c == kCtrlZ; }

}  // namespace

void PositionedLineReader::Open(std::string name, File file) {
  name_ = std::move(name);
  file_ = std::move(file);
  blockBytes_ = 0;
}

void PositionedLineReader::Close() {
  file_ = File();
  name_.clear();
  blockBytes_ = 0;
  block_ = {};
}

bool PositionedLineReader::Holds(int64_t position) {
  if (position >= blockStart_ && position < blockStart_ + static_cast<int64_t>(blockBytes_))
    return true;
  // Blocks start at multiples of their size, so that scrolling up finds the lines above in
  // the same block as well.
  block_.resize(kBlockSize);
  blockStart_ = position - position % static_cast<int64_t>(kBlockSize);
  const int64_t got = file_.ReadAt(blockStart_, block_.data(), kBlockSize);
  blockBytes_ = got > 0 ? static_cast<size_t>(got) : 0;
  return position < blockStart_ + static_cast<int64_t>(blockBytes_);
}

std::string PositionedLineReader::LineAt(int64_t position, size_t maxLength) {
  std::string line;
  if (position < 0 || maxLength == 0 || !file_.IsOpen()) return line;
  for (int64_t at = position; Holds(at);) {
    const char* byte = block_.data() + (at - blockStart_);
    const char* end = block_.data() + blockBytes_;
    while (byte < end) {
      // A run of plain characters goes in at once.
      const char* run = byte;
      const char* runEnd = run + std::min<size_t>(end - run, maxLength - line.size());
      while (byte < runEnd && !EndsLine(*byte) && *byte != kFormFeed) ++byte;
      line.append(run, byte);
      if (line.size() == maxLength || (byte < end && EndsLine(*byte))) return line;
      if (byte < end) ++byte;  // a form feed
    }
    at = blockStart_ + static_cast<int64_t>(blockBytes_);
  }
  return line;
}

}  // namespace tolvar
