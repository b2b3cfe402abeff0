// What an item's tables hold, as plain vectors for comparing with what a test expects.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "state/block_array.h"
#include "state/line_table.h"

namespace tolvar::testing {

// The lines from entry `first` on.
inline std::vector<std::string> LinesOf(const LineTable& table, size_t first = 1) {
  std::vector<std::string> lines;
  for (size_t i = first; i < table.size(); ++i) lines.emplace_back(table[i]);
  return lines;
}

// Every entry, entry 0 included.
inline std::vector<int64_t> EntriesOf(const BlockArray<int64_t>& table) {
  std::vector<int64_t> entries;
  for (size_t i = 0; i < table.size(); ++i) entries.push_back(table[i]);
  return entries;
}

// A table of `lines` from entry 1, entry 0 empty, as the loader makes it.
inline LineTable TableOf(const std::vector<std::string>& lines) {
  LineTable table(1);
  for (const std::string& line : lines) table.push_back(line);
  return table;
}

}  // namespace tolvar::testing
