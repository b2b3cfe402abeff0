// A table that grows in blocks of a fixed size: growing never copies what it holds, and it
// takes no more memory than its entries and the rest of its last block.
#pragma once

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <memory>
#include <vector>

namespace tolvar {

template <class T>
class BlockArray {
 public:
  using value_type = T;
  static constexpr size_t kBlockEntries = 8192;
  // What one block takes.
  static constexpr size_t kBlockBytes = kBlockEntries * sizeof(T);

  BlockArray() = default;
  explicit BlockArray(size_t count, const T& value = T{}) { resize(count, value); }
  BlockArray(std::initializer_list<T> values) {
    for (const T& value : values) push_back(value);
  }
  BlockArray(const BlockArray& other) {
    for (size_t i = 0; i < other.size(); ++i) push_back(other[i]);
  }
  BlockArray& operator=(const BlockArray& other) {
    if (this != &other) *this = BlockArray(other);
    return *this;
  }
  BlockArray(BlockArray&&) noexcept = default;
  BlockArray& operator=(BlockArray&&) noexcept = default;

  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  T& operator[](size_t i) { return blocks_[i / kBlockEntries][i % kBlockEntries]; }
  const T& operator[](size_t i) const { return blocks_[i / kBlockEntries][i % kBlockEntries]; }
  T& back() { return (*this)[size_ - 1]; }

  void push_back(const T& value) {
    if (size_ == blocks_.size() * kBlockEntries)
      blocks_.push_back(std::make_unique_for_overwrite<T[]>(kBlockEntries));
    (*this)[size_++] = value;
  }
  // New entries take `value`; shrinking lets go of the blocks no longer needed.
  void resize(size_t count, const T& value = T{}) {
    while (size_ < count) push_back(value);
    size_ = count;
    blocks_.resize((count + kBlockEntries - 1) / kBlockEntries);
  }
  void assign(size_t count, const T& value) {
    clear();
    resize(count, value);
  }
  // Everything let go.
  void clear() {
    std::vector<std::unique_ptr<T[]>>().swap(blocks_);
    size_ = 0;
  }

  // The bytes the entries take; the blocks hold less than one block more.
  size_t MemoryUsed() const { return size_ * sizeof(T); }

 private:
  std::vector<std::unique_ptr<T[]>> blocks_;
  size_t size_ = 0;
};

// Rearranges `table` (a BlockArray or a vector) in place: entry 0 stays, `front` follows
// from entry 1, then entries from..to (1-based, within the table) as they were; the table
// keeps at least `minLast` + 1 entries, those after the moved ones empty. Returns the last
// entry moved.
template <class Table, class T>
size_t PlaceFront(Table& table, const std::vector<T>& front, size_t from, size_t to,
                  size_t minLast) {
  const size_t count = to >= from ? to - from + 1 : 0;
  const size_t first = front.size() + 1;  // where entry `from` goes
  const size_t last = front.size() + count;
  if (last + 1 > table.size()) table.resize(last + 1);
  if (first < from) {  // moved towards the front: the first entry first
    for (size_t i = 0; i < count; ++i) table[first + i] = std::move(table[from + i]);
  } else if (first > from) {
    for (size_t i = count; i-- > 0;) table[first + i] = std::move(table[from + i]);
  }
  for (size_t i = 0; i < front.size(); ++i) table[1 + i] = front[i];
  const size_t kept = std::max(last, minLast);
  table.resize(kept + 1);
  for (size_t i = last + 1; i <= kept; ++i) table[i] = T{};
  return last;
}

}  // namespace tolvar
