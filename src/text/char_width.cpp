/*
 * Finds a character's column count by binary search in tables of character ranges. The only range
 * that can hold it is the last one starting at or before it, so the ranges must be ascending and
 * disjoint.
 */
#include "text/char_width.h"

#include <algorithm>
#include <iterator>

namespace tolvar {
namespace {

struct CharRange {
  char32_t first;
  char32_t last;
};

#include "text/char_width_table.inc"

template <size_t N>
bool InRanges(const CharRange (&ranges)[N], char32_t ch) {
  auto after = std::upper_bound(std::begin(ranges), std::end(ranges), ch,
                                [](char32_t c, const CharRange& range) { return c < range.first; });
  return after != std::begin(ranges) && ch <= std::prev(after)->last;
}

}  // namespace

int TableColumns(char32_t ch) {
  if (InRanges(kZeroWidth, ch)) return 0;
  if (InRanges(kDoubleWidth, ch)) return 2;
  return 1;
}

}  // namespace tolvar
