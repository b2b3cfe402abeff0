#include "mailfile/loaded_index.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mailfile/index_format.h"
#include "support/index_files.h"

namespace tolvar {
namespace {

using testing::IndexLine;
using testing::IndexText;
using testing::TestRecord;

const std::string kHeader = NewsMailIndexHeader(1000, "C:\\MAIL\\INBOX.TXT");

LoadedIndex Loaded(std::string bytes, int records) {
  return {std::move(bytes), records, {}, std::nullopt};
}

std::string Replaced(std::string text, int64_t at, std::string_view with) {
  return text.replace(static_cast<size_t>(at), with.size(), with);
}

// Only the mark codes may differ: a flush of another copy writes them, and nothing else makes
// the records the same messages.
TEST(LoadedIndex, IsTheFileOnTheDiskButForItsMarkCodes) {
  const std::string loaded = IndexText(kHeader, {{1}, {101}, {201}});
  struct Case {
    const char* what;
    std::string onDisk;
    bool same;
  };
  const std::vector<Case> cases = {
      {"the same bytes", loaded, true},
      {"another code in the middle record", Replaced(loaded, MarkCodeOffset(2), "-d-"), true},
      {"codes in every record",
       Replaced(Replaced(Replaced(loaded, MarkCodeOffset(1), "-*-"), MarkCodeOffset(2), "-r-"),
                MarkCodeOffset(3), "-d-"),
       true},
      {"a record added", IndexText(kHeader, {{1}, {101}, {201}, {301}}), false},
      {"a record gone", IndexText(kHeader, {{1}, {101}}), false},
      {"another recorded size",
       IndexText(NewsMailIndexHeader(1001, "C:\\MAIL\\INBOX.TXT"), {{1}, {101}, {201}}), false},
      {"a position moved", IndexText(kHeader, {{1}, {102}, {201}}), false},
      {"the blank before a code", Replaced(loaded, MarkCodeOffset(2) - 1, "x"), false},
      {"the blank after a code", Replaced(loaded, MarkCodeOffset(2) + 3, "x"), false},
      {"a subject", Replaced(loaded, RecordOffset(3) + kIndexLineBytes + 11, "other"), false},
      {"the last byte", Replaced(loaded, static_cast<int64_t>(loaded.size()) - 1, "x"), false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(IsLoadedIndex(c.onDisk, Loaded(loaded, 3)), c.same) << c.what;

  // A Maildir's index: its names after the records count as well.
  const std::string names = "1700000100.M1\r\n1700000200.M2\r\n";
  const LoadedIndex maildir = Loaded(loaded + names, 3);
  EXPECT_TRUE(IsLoadedIndex(Replaced(loaded, MarkCodeOffset(1), "-d-") + names, maildir));
  EXPECT_FALSE(IsLoadedIndex(loaded + "1700000100.M1\r\n1700000300.M3\r\n", maildir));
}

// A record says the same of the same message wherever it lies, whatever its number and mark;
// a Maildir's message is told by its unique name.
TEST(LoadedIndex, AMessageIsToldByItsRecordOrItsUniqueName) {
  std::string index = IndexText(kHeader, {{1, "-d-"}, {101}, {201}});
  index = Replaced(index, RecordOffset(3) + kIndexLineBytes + 11, "another subject");
  const std::vector<std::string> keys = MessageKeys(Loaded(index, 3));
  ASSERT_EQ(keys.size(), 4u);
  EXPECT_EQ(keys[1], keys[2]);  // position, number and mark apart, the same record
  EXPECT_NE(keys[2], keys[3]);
  EXPECT_EQ(keys[1].size(), 68u + 76u);

  const std::vector<std::string> names =
      MessageKeys(Loaded(index + "1700000100.M1\r\n1700000200.M2\r\n1700000300.M3\r\n", 3));
  EXPECT_EQ(names,
            (std::vector<std::string>{"", "1700000100.M1", "1700000200.M2", "1700000300.M3"}));
  EXPECT_EQ(MessageKeys(Loaded(IndexLine(kHeader), 0)).size(), 1u);
}

}  // namespace
}  // namespace tolvar
