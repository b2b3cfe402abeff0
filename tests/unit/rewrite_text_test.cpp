#include "rewrite/rewrite_text.h"

#include <gtest/gtest.h>

#include <string>

#include "text/basic_text.h"

namespace tolvar {
namespace {

using Dest = ItemDestination;

// Each operation's rule for the four marks: none, delete, keep, replied.
TEST(RewriteText, EachOperationSendsEachMarkWhereItBelongs) {
  struct Case {
    const char* key;
    ListAction action;
    Dest none, deleted, kept, replied;
  };
  const Case cases[] = {
      {"F3", ListAction::DropDeletedAndLeave, Dest::NewMailfile, Dest::Dropped, Dest::NewMailfile,
       Dest::NewMailfile},
      {"F5", ListAction::DropDeletedAndReload, Dest::NewMailfile, Dest::Dropped, Dest::NewMailfile,
       Dest::NewMailfile},
      {"F7", ListAction::OnlyKeptAndLeave, Dest::Dropped, Dest::Dropped, Dest::NewMailfile,
       Dest::Dropped},
      {"F9", ListAction::OnlyKeptAndReload, Dest::Dropped, Dest::Dropped, Dest::NewMailfile,
       Dest::Dropped},
      {"F4", ListAction::JoinAndLeave, Dest::Target, Dest::Dropped, Dest::Target, Dest::Target},
      {"F8", ListAction::ExtractKeptAndReload, Dest::NewMailfile, Dest::Dropped, Dest::Target,
       Dest::NewMailfile},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DestinationOf(c.action, ItemMark::None), c.none) << c.key;
    EXPECT_EQ(DestinationOf(c.action, ItemMark::Delete), c.deleted) << c.key;
    EXPECT_EQ(DestinationOf(c.action, ItemMark::Keep), c.kept) << c.key;
    EXPECT_EQ(DestinationOf(c.action, ItemMark::Replied), c.replied) << c.key;
  }
}

TEST(RewriteText, AMovedRecordGetsItsPositionMarkAndNumberOnly) {
  const std::string fields = "  7 Dec 2026 sender1@example.org            reader@example.org";
  const std::string lineA = FixedField("00012345 -.-" + fields, 80);
  const std::string lineB = "0007    11 mail number 7" + std::string(56, ' ');
  EXPECT_EQ(MovedLineA(lineA, 99, ItemMark::Keep), FixedField("00000099 -*-" + fields, 80));
  EXPECT_EQ(MovedLineB(lineB, 1234), "1234    11 mail number 7" + std::string(56, ' '));
  // Line B is cut at its first CR and padded again.
  EXPECT_EQ(MovedLineB("0003    11 subject\rjunk", 4), FixedField("0004    11 subject", 80));
}

TEST(RewriteText, TheNewHeaderKeepsTheOldDescriptionOrBuildsOne) {
  struct Case {
    const char* old;
    int64_t size;
    const char* expected;
  };
  const Case cases[] = {
      {"* 5000 News/Mail in File C:\\M.TXT", 321, "* 321 News/Mail in File C:\\M.TXT"},
      {"", 321, "* 321 built"},
      {"* 5000", 7, "* 7 built"},
      {"* 5000    ", 7, "* 7 built"},
      {"**** Mail files in Dir C:\\S\\ - all: *.*", 9, "* 9 files in Dir C:\\S\\ - all: *.*"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(RewrittenHeader(FixedField(c.old, 80), c.size, "built"), FixedField(c.expected, 80))
        << c.old;
  // A longer size pushes the description on; the header stays 80 characters.
  const std::string full = "* 1 News/Mail in File C:\\" + std::string(55, 'N');
  EXPECT_EQ(RewrittenHeader(full, 123456789, "x"),
            ("* 123456789 News/Mail in File C:\\" + std::string(55, 'N')).substr(0, 80));
}

TEST(RewriteText, BuiltDescriptionsFollowTheSourceType) {
  using Type = SourceType;
  EXPECT_EQ(BuiltDescription(Type::NewsMail, "C:\\M.TXT", "", ""), "News/Mail in File C:\\M.TXT");
  EXPECT_EQ(BuiltDescription(Type::Fuzzy, "C:\\M.TXT", "", ""), "Digest/Mails in File C:\\M.TXT");
  EXPECT_EQ(BuiltDescription(Type::Series, "C:\\M.TXT", "C:\\S\\", "ROUND.*"),
            "Mail files in Dir C:\\S\\ - all: ROUND.*");
  EXPECT_EQ(BuiltDescription(Type::Html, "C:\\M.TXT", "", ""), "");
}

// The "." line follows an item unless one of its last three lines is one, and is ended as
// the item's last line is.
TEST(RewriteText, TheDotLineTakesTheLineEndOfTheItemsLastLine) {
  struct Case {
    std::string item;
    std::string dotLine;
  };
  const Case cases[] = {
      {"From: a\r\n\r\nbody\r\n", ".\r\n"},
      {"From: a\n\nbody\n", ".\n"},
      {"From: a\r\rbody\r", ".\r"},
      {"From: a\n\nbody", "\n.\n"},  // the last line's end is put first
      {"body", "\r\n.\r\n"},         // nothing to copy it from: CR LF
      {"a\n.\n\n", ""},              // "." among the last three lines
      {"a\n.\nb\nc\n", ""},
      {"a\n.\nb\nc\nd\n", ".\n"},  // too far back
      {". \n", ".\n"},             // not exactly "."
      {"", ""},                    // no lines: nothing to end
  };
  for (const Case& c : cases)
    EXPECT_EQ(DotLineAfter(ReadItemEnd(c.item, true)), c.dotLine) << c.item;
}

// Read from the end of a long item, the first (maybe partial) line does not count.
TEST(RewriteText, AnItemsEndReadFromPartOfItSaysWhenItNeedsMore) {
  EXPECT_EQ(ReadItemEnd("tial\nb\nc\n", false).lines, 2);
  const ItemEnd enough = ReadItemEnd("\n.\nb\nc\n", false);  // a CR LF cut between its bytes
  EXPECT_EQ(enough.lines, 3);
  EXPECT_TRUE(enough.dotLine);
}

TEST(RewriteText, SeriesMailfileNamesCarryTheDate) {
  EXPECT_EQ(SeriesMailfileName(DosDateTime{2026, 3, 2}, 0), "M_020326.0");
  EXPECT_EQ(SeriesMailfileName(DosDateTime{1999, 12, 31}, 9), "M_311299.9");
}

}  // namespace
}  // namespace tolvar
