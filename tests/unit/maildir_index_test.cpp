/*
 * Checks that a Maildir's index survives being written and read, lies at fixed offsets, and is
 * refused once damaged. Sample builds an index in memory and SampleBytes turns it into the bytes
 * of a file. The tests then read those bytes back, look into them at computed offsets, or spoil
 * them in one place and expect ReadMaildirIndex to give nothing. The spoiled cases name texts of
 * the sample, so a change to Sample has to be followed there.
 */
#include "maildir/maildir_index.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "mailfile/index_access.h"
#include "mailfile/index_format.h"
#include "support/rewrite_box.h"

namespace tolvar {
namespace {

using testing::Record;

// Three messages, the second marked keep, the third with a name that needs escaping, and a
// rewrite under way that is to remove two files after a join.
MaildirIndex Sample() {
  MaildirIndex index;
  const char* names[] = {"1700000001.M1.host", "1700000002.M2.host", "1700000003.M3 odd%name"};
  for (int i = 0; i < 3; ++i) {
    // Each record carries the number 9 and the code "-.-", so the numbers 1 to 3 and the second
    // one's "-*-" found in the file must come from the writer. The two lines are taken without
    // their CR LF: columns 0 to 79 and 82 to 161.
    const std::string record = Record(1, "-.-", 9, i + 1);
    index.records.push_back({record.substr(0, 80), record.substr(82, 80),
                             i == 1 ? ItemMark::Keep : ItemMark::None, names[i]});
  }
  // 123456789012 and 1700000000123456789 do not fit in 32 bits, so narrowing them anywhere would
  // fail the round trip.
  index.removals = {{"cur\\1700000000.M0.host:2,S", 123456789012, 4096, 1700000000123456789},
                    {"new\\1699999999.M9.host", 77, 0, 1}};
  index.join = JoinRecord{"C:\\MAIL\\SAVED.TXT",
                          "C:\\MAIL\\SAVED.T_X",
                          1000,
                          82 + 164,
                          "* 1001 News/Mail in File C:\\MAIL\\SAVED.TXT",
                          2345};
  return index;
}

std::string SampleBytes(const MaildirIndex& index = Sample()) {
  return IndexFileBytes(MaildirIndexToWrite("C:\\BOX\\TOLVAR.IDX", "C:\\BOX\\", index));
}

TEST(MaildirIndex, ReadsBackWhatWasWritten) {
  const std::optional<MaildirIndex> read = ReadMaildirIndex(SampleBytes());
  ASSERT_TRUE(read);
  // Writing the read index once more must give the same bytes; this also covers the record lines,
  // which no expectation below compares.
  EXPECT_EQ(SampleBytes(*read), SampleBytes());
  ASSERT_EQ(read->records.size(), 3u);
  EXPECT_EQ(read->records[1].mark, ItemMark::Keep);
  EXPECT_EQ(read->records[2].uniqueName, "1700000003.M3 odd%name");
  EXPECT_EQ(read->removals, Sample().removals);
  EXPECT_EQ(read->join, Sample().join);

  MaildirIndex plain = Sample();
  plain.removals.clear();
  plain.join.reset();
  const std::optional<MaildirIndex> readPlain = ReadMaildirIndex(SampleBytes(plain));
  ASSERT_TRUE(readPlain);
  EXPECT_TRUE(readPlain->removals.empty());
  EXPECT_FALSE(readPlain->join);
}

// The item list's rows and the mark flush read the records where a Mailfile's index has
// them: each renumbered in its place, its position that of a file series' member.
TEST(MaildirIndex, TheRecordsLieWhereAMailfilesIndexHasThem) {
  const std::string bytes = SampleBytes();
  EXPECT_EQ(bytes.substr(0, 82),
            FixedField("**** Maildir of 3 messages in C:\\BOX\\", 80) + "\r\n");
  // Item 2 begins at 82 + 164 = 246 and its number at 328. The position stays 00000001 throughout,
  // as each message is a file of its own.
  for (int item = 1; item <= 3; ++item) {
    EXPECT_EQ(bytes.substr(static_cast<size_t>(RecordOffset(item)), 8), "00000001");
    EXPECT_EQ(bytes.substr(static_cast<size_t>(MarkCodeOffset(item)), 3),
              item == 2 ? "-*-" : "-.-");
    EXPECT_EQ(bytes.substr(static_cast<size_t>(RecordOffset(item) + 82), 4),
              "000" + std::to_string(item));
  }
  EXPECT_EQ(bytes.substr(static_cast<size_t>(IndexLength(3)), 20), "1700000001.M1.host\r\n");
}

TEST(MaildirIndex, AnIndexThatDoesNotReadBackExactlyIsDamaged) {
  const std::string good = SampleBytes();
  const size_t trailer = static_cast<size_t>(IndexLength(3));
  // Checks the old text first, so that a shifted layout fails here and does not spoil some other
  // place.
  auto replaced = [&good](size_t at, std::string_view old, std::string_view now) {
    EXPECT_EQ(good.substr(at, old.size()), old);
    std::string bad = good;
    bad.replace(at, old.size(), now);
    return bad;
  };
  struct Case {
    const char* what;
    std::string bytes;
  };
  // Some cases keep a value and change only its spelling: %4D is M, and 04096 is 4096. They are
  // refused as well. The first name takes 18 bytes and its CR LF, so trailer + 20 is where the
  // second begins.
  const Case cases[] = {
      {"empty", ""},
      {"a header for more records", replaced(16, "3", "4")},
      {"a Mailfile's header", replaced(0, "**** Maildir of 3", "* 1234 News/Mail i")},
      {"a record out of its place",
       replaced(static_cast<size_t>(RecordOffset(2)), "00000001", "00000002")},
      {"a record numbered elsewhere",
       replaced(static_cast<size_t>(RecordOffset(3) + 82), "0003", "0002")},
      {"an unknown mark", replaced(static_cast<size_t>(MarkCodeOffset(1)), "-.-", "-x-")},
      {"a Ctrl+Z in a record", replaced(static_cast<size_t>(RecordOffset(1) + 79), " ", "\x1a")},
      {"a record line cut short",
       replaced(static_cast<size_t>(RecordOffset(1) + 79), " \r\n", "\r\n")},
      {"a name missing", good.substr(0, trailer + 20)},
      {"a name escaped otherwise", replaced(trailer + 20, "1700000002.M2", "1700000002.%4D2")},
      {"a name with a blank", replaced(trailer + 20, "1700000002.M2", "1700000002 M2")},
      {"no line end at the end", good.substr(0, good.size() - 2)},
      {"a line after the end", good + "more\r\n"},
      {"a count of removals that is not", replaced(good.find("Remove 2"), "Remove 2", "Remove 3")},
      {"a number written otherwise", replaced(good.find(" 4096 "), " 4096 ", " 04096 ")},
      {"a join cut short", good.substr(0, good.rfind("*%201001"))},
      {"a removal list without removals",
       replaced(good.find("Remove 2"), good.substr(good.find("Remove 2")), "Remove 0\r\n")},
  };
  for (const Case& c : cases) EXPECT_FALSE(ReadMaildirIndex(c.bytes)) << c.what;
}

}  // namespace
}  // namespace tolvar
