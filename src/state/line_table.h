// The display lines of the loaded item: their bytes one after the other in blocks, and for
// each line where it lies, so that a line costs its bytes and 8 bytes more, and the table
// can say what it takes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "state/block_array.h"

namespace tolvar {

class LineTable {
 public:
  using value_type = std::string;  // what lines are given in, for tables of either kind
  // The bytes of a block of text; a longer line gets a block of its own length.
  static constexpr size_t kBlockBytes = 64 * 1024;

  // `count` empty lines; the lines added later keep MemoryUsed() within `memoryLimit`.
  explicit LineTable(size_t count = 0, size_t memoryLimit = SIZE_MAX);
  LineTable(std::initializer_list<std::string_view> lines);
  LineTable(const LineTable& other);
  LineTable& operator=(const LineTable& other);
  LineTable(LineTable&&) noexcept = default;
  LineTable& operator=(LineTable&&) noexcept = default;

  size_t size() const { return lines_.size(); }
  bool empty() const { return lines_.empty(); }
  std::string_view operator[](size_t i) const {
    const Place place = lines_[i];
    if (place.length == 0) return {};
    return {At(place.start), place.length};
  }
  std::string_view back() const { return (*this)[size() - 1]; }

  // A line added at the end. False, with nothing added, when the table would then take more
  // than its limit, or more text than its places can point at (4 GiB).
  bool push_back(std::string_view line);
  // Text added to the end of the last line (there is one); false, with nothing added, as for
  // push_back.
  bool AppendToLast(std::string_view text);
  // Entry 0 stays, `front` follows from line 1, then lines from..to (1-based) as they were;
  // see PlaceFront in block_array.h. The front lines are added whatever the limit.
  size_t PlaceFront(const std::vector<std::string>& front, size_t from, size_t to, size_t minLast);
  // Only `count` empty lines left; every block let go.
  void AssignEmpty(size_t count);

  // The bytes the lines take: their text, what lines that moved or a block's end left unused,
  // and 8 bytes a line. The blocks that hold them take less than one block of text and one
  // of places more.
  size_t MemoryUsed() const { return TextTaken() + lines_.MemoryUsed(); }

 private:
  // An empty line is {0, 0}; a block's places are written only as lines are added.
  struct Place {
    uint32_t start;  // in the blocks taken as one run of kBlockBytes each
    uint32_t length;
  };
  size_t TextTaken() const { return textBytes_ - (blockEnd_ - end_); }
  bool NeedsBlock(size_t bytes) const { return bytes > 0 && end_ + bytes > blockEnd_; }
  // `textBytes` more text and `newLines` more places keep the table within its limits.
  bool Fits(size_t textBytes, size_t newLines) const;
  // Room for `bytes` at the end of the text, in a new block when the last one has too little.
  uint32_t Reserve(size_t bytes);
  Place Store(std::string_view line);
  char* At(uint32_t start) const {
    return blocks_[start / kBlockBytes].get() + start % kBlockBytes;
  }

  // One entry per kBlockBytes of the run: a block longer than that leaves the entries of
  // the rest of its length empty.
  std::vector<std::unique_ptr<char[]>> blocks_;
  uint64_t end_ = 0;       // where the next text goes in the run
  uint64_t blockEnd_ = 0;  // where the last block ends in the run
  size_t textBytes_ = 0;   // the bytes of the blocks of text
  size_t limit_;
  BlockArray<Place> lines_;
};

// PlaceFront on the lines of a table, `front` stored among them.
inline size_t PlaceFront(LineTable& table, const std::vector<std::string>& front, size_t from,
                         size_t to, size_t minLast) {
  return table.PlaceFront(front, from, to, minLast);
}

}  // namespace tolvar
