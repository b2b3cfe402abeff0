#include "state/line_table.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "state/block_array.h"
#include "support/table_lines.h"

namespace tolvar {
namespace {

using Lines = std::vector<std::string>;
using testing::LinesOf;

constexpr size_t kEntries = BlockArray<int64_t>::kBlockEntries;
constexpr size_t kBlock = LineTable::kBlockBytes;
constexpr size_t kPlace = 8;

TEST(BlockArray, GrowsAndShrinksAcrossBlocksKeepingItsEntries) {
  BlockArray<int64_t> table;
  const size_t count = 3 * kEntries + 5;
  for (size_t i = 0; i < count; ++i) table.push_back(static_cast<int64_t>(i) * 7);
  ASSERT_EQ(table.size(), count);
  for (size_t i : {size_t{0}, kEntries - 1, kEntries, 2 * kEntries + 1, count - 1})
    EXPECT_EQ(table[i], static_cast<int64_t>(i) * 7) << i;
  EXPECT_EQ(table.MemoryUsed(), count * sizeof(int64_t));

  table.resize(kEntries + 1);
  EXPECT_EQ(table.back(), static_cast<int64_t>(kEntries) * 7);
  table.resize(kEntries + 3, -1);
  EXPECT_EQ(table[kEntries], static_cast<int64_t>(kEntries) * 7);
  EXPECT_EQ(table[kEntries + 2], -1);

  const BlockArray<int64_t> copy = table;
  EXPECT_EQ(testing::EntriesOf(copy), testing::EntriesOf(table));
  table.assign(1, 0);
  EXPECT_EQ(testing::EntriesOf(table), (std::vector<int64_t>{0}));
  EXPECT_EQ(copy.size(), kEntries + 3);
}

// Entry 0 stays; the front goes in from entry 1 and the moved range follows it, whether it
// moves towards the front or towards the end; the table keeps at least minLast entries.
TEST(PlaceFront, MovesTheRangeEitherWayBehindTheFront) {
  struct Case {
    const char* what;
    std::vector<int64_t> front;
    size_t from, to, minLast;
    std::vector<int64_t> expected;
    size_t last;
  };
  const std::vector<int64_t> table = {0, 1, 2, 3, 4, 5, 6, 7};
  const std::vector<Case> cases = {
      {"towards the front", {40, 30}, 4, 7, 7, {0, 40, 30, 4, 5, 6, 7, 0}, 6},
      {"towards the end", {40, 30, 20, 10}, 3, 7, 7, {0, 40, 30, 20, 10, 3, 4, 5, 6, 7}, 9},
      {"in place", {40, 30}, 3, 5, 5, {0, 40, 30, 3, 4, 5}, 5},
      {"nothing to move", {40}, 6, 5, 3, {0, 40, 0, 0}, 1},
  };
  for (const Case& c : cases) {
    std::vector<int64_t> plain = table;
    EXPECT_EQ(PlaceFront(plain, c.front, c.from, c.to, c.minLast), c.last) << c.what;
    EXPECT_EQ(plain, c.expected) << c.what;
    BlockArray<int64_t> blocks;
    for (int64_t entry : table) blocks.push_back(entry);
    EXPECT_EQ(PlaceFront(blocks, c.front, c.from, c.to, c.minLast), c.last) << c.what;
    EXPECT_EQ(testing::EntriesOf(blocks), c.expected) << c.what;
  }
}

TEST(PlaceFront, MovesEntriesOverTheEdgesOfBlocks) {
  BlockArray<int64_t> table;
  const size_t count = 2 * kEntries + 10;
  for (size_t i = 0; i < count; ++i) table.push_back(static_cast<int64_t>(i));
  // Ten header entries give way to three: everything after them moves seven to the front.
  EXPECT_EQ(PlaceFront(table, std::vector<int64_t>{-1, -2, -3}, 11, count - 1, count - 1),
            count - 8);
  EXPECT_EQ(table[3], -3);
  EXPECT_EQ(table[4], 11);
  EXPECT_EQ(table[kEntries], static_cast<int64_t>(kEntries) + 7);
  EXPECT_EQ(table[count - 8], static_cast<int64_t>(count) - 1);
  EXPECT_EQ(table[count - 1], 0);
  // And back: one entry gives way to five, everything moves four to the end.
  EXPECT_EQ(PlaceFront(table, std::vector<int64_t>{5, 6, 7, 8, 9}, 2, count - 8, count - 1),
            count - 4);
  EXPECT_EQ(table[6], -2);
  EXPECT_EQ(table[kEntries + 4], static_cast<int64_t>(kEntries) + 7);
  EXPECT_EQ(table[count - 4], static_cast<int64_t>(count) - 1);
}

TEST(LineTable, LinesFillBlockAfterBlockAndCostTheirBytesAndAPlace) {
  LineTable table(1);
  EXPECT_EQ(table.MemoryUsed(), kPlace);
  Lines lines;
  for (int i = 0; i < 200; ++i)
    lines.push_back(std::string(999, static_cast<char>('a' + i % 26)) + std::to_string(i % 10));
  for (const std::string& line : lines) ASSERT_TRUE(table.push_back(line));
  EXPECT_EQ(LinesOf(table), lines);
  EXPECT_EQ(table[0], "");
  // 65 lines of 1,000 bytes fill a block; the 536 bytes after them stay unused.
  EXPECT_EQ(table.MemoryUsed(), 3 * kBlock + 5 * 1000 + 201 * kPlace);

  ASSERT_TRUE(table.push_back(""));
  EXPECT_EQ(table.MemoryUsed(), 3 * kBlock + 5 * 1000 + 202 * kPlace);  // a place alone
  EXPECT_EQ(table.back(), "");
  EXPECT_EQ(LinesOf(LineTable(table)), LinesOf(table));
}

TEST(LineTable, ALineAsLongAsABlockOrLongerIsKeptWhole) {
  struct Case {
    size_t length;
    size_t memory;  // with the lines of 10 bytes before and after it
  };
  const std::vector<Case> cases = {
      {kBlock - 10, kBlock + 10},     // fills the rest of the first block exactly
      {kBlock - 9, 2 * kBlock + 10},  // one byte too many: a block of its own
      {kBlock, 2 * kBlock + 10},      // a block of its own, filled
      {kBlock + 1, 2 * kBlock + 11},  // a block of its own length, nothing after it
      {3 * kBlock, 4 * kBlock + 10},  // likewise
  };
  for (const Case& c : cases) {
    LineTable table;
    const std::string before(10, 'b'), line(c.length, 'x'), after(10, 'a');
    ASSERT_TRUE(table.push_back(before));
    ASSERT_TRUE(table.push_back(line));
    ASSERT_TRUE(table.push_back(after));
    EXPECT_EQ(LinesOf(table, 0), (Lines{before, line, after})) << c.length;
    EXPECT_EQ(table.MemoryUsed(), c.memory + 3 * kPlace) << c.length;
  }
}

// The limit counts what the lines take, the unused end of a block that a line cannot use
// included; a line beyond it is refused and nothing changes.
TEST(LineTable, ALineBeyondTheLimitIsRefused) {
  const std::string line(100, 'l');
  LineTable exact(1, kPlace + 2 * (100 + kPlace));
  EXPECT_TRUE(exact.push_back(line));
  EXPECT_TRUE(exact.push_back(line));
  EXPECT_FALSE(exact.push_back(""));
  EXPECT_EQ(exact.size(), 3u);
  EXPECT_EQ(exact.MemoryUsed(), kPlace + 2 * (100 + kPlace));

  // 655 lines of 100 bytes fill a block up to 36 bytes: the next line needs a new one.
  const size_t full = 655 * (100 + kPlace);
  LineTable blocks(0, full + 36 + 100 + kPlace);
  for (int i = 0; i < 655; ++i) ASSERT_TRUE(blocks.push_back(line));
  EXPECT_TRUE(blocks.push_back(line));
  EXPECT_FALSE(blocks.push_back("x"));
  LineTable shorter(0, full + 36 + 100 + kPlace - 1);
  for (int i = 0; i < 655; ++i) ASSERT_TRUE(shorter.push_back(line));
  EXPECT_FALSE(shorter.push_back(line));
  EXPECT_TRUE(shorter.push_back(std::string(36, 's')));  // what still fits the block
  EXPECT_EQ(shorter.size(), 656u);
}

TEST(LineTable, TextAppendedToTheLastLineGrowsItInPlaceOrMovesIt) {
  LineTable table(1);
  ASSERT_TRUE(table.push_back("From: a"));
  ASSERT_TRUE(table.AppendToLast("bc"));
  EXPECT_EQ(table.back(), "From: abc");
  EXPECT_EQ(table.MemoryUsed(), 9 + 2 * kPlace);

  ASSERT_TRUE(table.push_back(""));
  ASSERT_TRUE(table.AppendToLast("Subject: s"));
  EXPECT_EQ(LinesOf(table), (Lines{"From: abc", "Subject: s"}));

  // At the end of a block the line moves to the next one; its old bytes stay unused.
  LineTable full;
  ASSERT_TRUE(full.push_back(std::string(kBlock - 4, 'f')));
  ASSERT_TRUE(full.AppendToLast("1234"));
  ASSERT_TRUE(full.AppendToLast("5"));
  EXPECT_EQ(full.back(), std::string(kBlock - 4, 'f') + "12345");
  EXPECT_EQ(full.MemoryUsed(), kBlock + kBlock + 1 + kPlace);

  LineTable limited(0, 10 + kPlace);
  ASSERT_TRUE(limited.push_back("12345"));
  EXPECT_TRUE(limited.AppendToLast("678"));
  EXPECT_FALSE(limited.AppendToLast("9ab"));
  EXPECT_EQ(limited.back(), "12345678");
}

TEST(LineTable, PlaceFrontPutsTheSummaryBeforeTheBody) {
  LineTable table{"", "From: a", "To: b", "Subject: c", "", "body", "."};
  EXPECT_EQ(table.PlaceFront({"Date:  d", "From:  a"}, 4, 6, 6), 5u);
  EXPECT_EQ(LinesOf(table), (Lines{"Date:  d", "From:  a", "", "body", ".", ""}));
  EXPECT_EQ(table.PlaceFront({"1", "2", "3", "4"}, 3, 5, 5), 7u);
  EXPECT_EQ(LinesOf(table), (Lines{"1", "2", "3", "4", "", "body", "."}));

  table.AssignEmpty(1);
  EXPECT_EQ(table.size(), 1u);
  EXPECT_EQ(table.MemoryUsed(), kPlace);
}

}  // namespace
}  // namespace tolvar
