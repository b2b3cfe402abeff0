/*
 * Keeps many lines in few allocations: their bytes go one after the other into blocks, while
 * lines_ holds the start and length of each. Starts are counted along one run in which every block
 * takes a multiple of kBlockBytes. Reserve and Store check no limit, so push_back and AppendToLast
 * ask Fits first. Fits and Reserve share NeedsBlock, so both agree on when a new block begins.
 */
#include "state/line_table.h"

#include <algorithm>
#include <cstring>

namespace tolvar {
namespace {

// The run of blocks is addressed by 32-bit places.
constexpr uint64_t kRunBytes = uint64_t{1} << 32;

}  // namespace

LineTable::LineTable(size_t count, size_t memoryLimit) : limit_(memoryLimit) {
  lines_.resize(count);
}

LineTable::LineTable(std::initializer_list<std::string_view> lines) : LineTable() {
  for (std::string_view line : lines) push_back(line);
}

// The copy holds the lines one after the other, without what moves left unused.
LineTable::LineTable(const LineTable& other) : limit_(other.limit_) {
  for (size_t i = 0; i < other.size(); ++i) lines_.push_back(Store(other[i]));
}

LineTable& LineTable::operator=(const LineTable& other) {
  if (this != &other) *this = LineTable(other);
  return *this;
}

bool LineTable::Fits(size_t textBytes, size_t newLines) const {
  size_t text = TextTaken() + textBytes;
  if (NeedsBlock(textBytes)) {
    if (blocks_.size() * kBlockBytes + textBytes > kRunBytes) return false;
    text += blockEnd_ - end_;  // the rest of the last block stays unused
  }
  return text + (lines_.size() + newLines) * sizeof(Place) <= limit_;
}

uint32_t LineTable::Reserve(size_t bytes) {
  if (NeedsBlock(bytes)) {
    const size_t length = std::max(bytes, kBlockBytes);
    end_ = blocks_.size() * kBlockBytes;
    blockEnd_ = end_ + length;
    blocks_.push_back(std::make_unique_for_overwrite<char[]>(length));
    // A line of 150000 bytes adds (150000 - 1) / 65536 = 2 empty entries after its block, so that
    // an index in blocks_ still matches the place in the run. Such a line fills its block exactly,
    // so no later text starts in the empty entries.
    blocks_.resize(blocks_.size() + (length - 1) / kBlockBytes);
    textBytes_ += length;
  }
  const uint64_t start = end_;
  end_ += bytes;
  return static_cast<uint32_t>(start);
}

LineTable::Place LineTable::Store(std::string_view line) {
  if (line.empty()) return {};
  const Place place{Reserve(line.size()), static_cast<uint32_t>(line.size())};
  std::memcpy(At(place.start), line.data(), line.size());
  return place;
}

bool LineTable::push_back(std::string_view line) {
  if (!Fits(line.size(), 1)) return false;
  lines_.push_back(Store(line));
  return true;
}

bool LineTable::AppendToLast(std::string_view text) {
  if (text.empty()) return true;
  Place& last = lines_.back();
  // Only a line whose bytes end where the next text goes can grow in place. An empty line has no
  // bytes yet and takes the other branch, where Reserve gives it a start.
  const bool atEnd = last.length > 0 && last.start + uint64_t{last.length} == end_;
  if (atEnd && !NeedsBlock(text.size())) {
    if (!Fits(text.size(), 0)) return false;
    end_ += text.size();
  } else {
    // Moved to where it can grow; what it held stays behind unused.
    if (!Fits(last.length + text.size(), 0)) return false;
    // A new block may make blocks_ grow, but that moves only the pointers, so the old bytes can
    // still be copied from their place.
    const uint32_t start = Reserve(last.length + text.size());
    if (last.length > 0) std::memmove(At(start), At(last.start), last.length);
    last.start = start;
  }
  std::memcpy(At(last.start) + last.length, text.data(), text.size());
  last.length += static_cast<uint32_t>(text.size());
  return true;
}

size_t LineTable::PlaceFront(const std::vector<std::string>& front, size_t from, size_t to,
                             size_t minLast) {
  std::vector<Place> places;
  places.reserve(front.size());
  for (const std::string& text : front) places.push_back(Store(text));
  return tolvar::PlaceFront(lines_, places, from, to, minLast);
}

void LineTable::AssignEmpty(size_t count) {
  std::vector<std::unique_ptr<char[]>>().swap(blocks_);
  // These go back together with the blocks: an old blockEnd_ would let NeedsBlock find room in a
  // block that is gone. The limit stays.
  end_ = 0;
  blockEnd_ = 0;
  textBytes_ = 0;
  lines_.assign(count, {});
}

}  // namespace tolvar
