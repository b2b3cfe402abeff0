/*
 * Drives LoadItem against small files in a fake file tree and checks the state it leaves behind.
 * Most tests write a source, mark where its items begin, sometimes lower the free memory, then
 * load an item and compare the lines read back through ItemLine. Free memory decides between two
 * ways of holding an item: display lines kept in ItemText, or long mode, where LineOffset keeps
 * file positions and lines are read from the file on demand. The last-used settings stay in the
 * fixture's state, so a second load in a test builds on the first.
 */
#include "reader/item_loader.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "mailfile/item_lines.h"
#include "reader/load_messages.h"
#include "support/fake_programs.h"
#include "support/program_fixture.h"
#include "support/table_lines.h"
#include "text/basic_text.h"

namespace tolvar {
namespace {

using Lines = std::vector<std::string>;
using testing::ProgramFixture;

// Bytes of free memory that do not count towards an item's lines. The tests add their budget on
// top: 84 bytes for each display line in memory, or 8 for each line position in long mode.
constexpr int64_t kReserved = 32767;

class ItemLoaderTest : public ::testing::Test {
 protected:
  // Writes C:\X.TXT and makes it the current source, one item unless Items() says more.
  void Source(const std::string& content, SourceType type = SourceType::NewsMail) {
    f.tree.WriteFile("X.TXT", content);
    content_ = content;
    s().SourceFile = "C:\\X.TXT";
    s().SetSourceType(type);
    s().SourceSize = static_cast<int64_t>(content.size());
    // The reset has to come before item 1 is entered below, and Items() must follow Source(), or
    // its offsets would be lost here.
    s().ResetItemTables();
    // Item tables and offsets both count from 1, so this is the first byte of the file.
    s().ItemOffset[1] = 1;
    s().ItemCount = 1;
    s().CurrentItem = 1;
  }
  // Items beginning at the lines that start with each marker.
  void Items(const Lines& markers) {
    s().ItemCount = static_cast<int>(markers.size());
    for (size_t i = 0; i < markers.size(); ++i) {
      // find() counts from 0, hence the + 1. Each marker is sought from the start of the content,
      // so it must first occur at the item it stands for; a marker that is not found gives offset
      // 0.
      s().ItemOffset[i + 1] = static_cast<int64_t>(content_.find(markers[i])) + 1;
    }
  }
  // Loads as the viewer does, counting the notices that the item is read in long mode.
  LoadResult Load(int item = 1) {
    s().CurrentItem = item;
    return LoadItem(*f.program, [this] { ++longFileNotices_; });
  }
  Lines Shown() {
    Lines lines;
    for (int n = 1; n <= s().ShownLines; ++n) lines.push_back(ItemLine(*f.program, n));
    return lines;
  }
  State& s() { return f.program->state; }

  ProgramFixture f;
  std::string content_;
  // Adds up over all loads of one test and is not reset between them.
  int longFileNotices_ = 0;
};

const std::string kTwoMails =
    "From: a@x\r\nTo: b@x\r\nSubject: one\r\nDate: d1\r\n\r\nbody1\r\n\r\nend1\r\n.\r\n"
    "From: c@x\r\nTo: d@x\r\nSubject: two\r\n\r\nbody2\r\n\r\n.\r\n";

TEST_F(ItemLoaderTest, AMailNewsItemEndsWithItsDotLine) {
  Source(kTwoMails);
  Items({"From: a", "From: c"});
  EXPECT_EQ(Load(1), LoadResult::Loaded);
  // The summary puts Date: first although the file has it last, and pads the values to a common
  // column, except for the subject. Four summary lines, an empty line, three body lines and the
  // dot make 9.
  EXPECT_EQ(Shown(), (Lines{"Date:       d1", "From:       a@x", "To:         b@x", "Subject: one",
                            "", "body1", "", "end1", "."}));
  EXPECT_EQ(s().ItemLines, 9);
  EXPECT_EQ(s().SummaryLines, 4);
  EXPECT_EQ(s().LongItem, 0);

  EXPECT_EQ(Load(2), LoadResult::Loaded);
  // A missing Date: still takes a line, so the summary stays four lines high.
  EXPECT_EQ(Shown(), (Lines{"(no Date:)", "From:       c@x", "To:         d@x", "Subject: two", "",
                            "body2", "", "."}));
  EXPECT_EQ(s().HdrSubject, "Subject: two");
  EXPECT_EQ(ItemLine(*f.program, 9), "");  // beyond the shown lines
}

TEST_F(ItemLoaderTest, TheNextItemsStartEndsAnItem) {
  Source("From: a\nTo: b\nSubject: s\n\nfirst\n\nFrom: c\nTo: d\nSubject: t\n\nsecond\n",
         SourceType::Fuzzy);
  Items({"From: a", "From: c"});
  s().ShowHeader = ShowHeader::All;
  Load(1);
  EXPECT_EQ(Shown(), (Lines{"From: a", "To: b", "Subject: s", "", "first", ""}));
  Load(2);
  EXPECT_EQ(Shown(), (Lines{"From: c", "To: d", "Subject: t", "", "second"}));

  // Item 2 now starts where item 1 does, which leaves item 1 no length; one line is still read.
  s().ItemOffset[2] = 1;  // a damaged table: the item still ends
  Load(1);
  EXPECT_EQ(Shown(), (Lines{"From: a"}));
}

TEST_F(ItemLoaderTest, ASeriesMemberIsReadWholeAndBecomesTheSource) {
  f.tree.WriteFile("S/first.txt", "one\r\n");
  f.tree.WriteFile("S/a long name.txt", "alpha\r\nbeta\r\ngamma\r\n");
  s().SetSourceType(SourceType::Series);
  s().SeriesActive = 1;
  s().SeriesDir = "C:\\S\\";
  // Slot 0 is unused, as in the other tables. Each entry pairs a name padded to 12 characters with
  // the real file name, and the loader opens the real one.
  s().SeriesFiles = {{}, {"FIRST.TXT   ", "first.txt"}, {"A LONG N.TXT", "a long name.txt"}};
  s().SeriesCount = 2;
  s().ItemCount = 2;
  s().ItemOffset[1] = s().ItemOffset[2] = 1;
  // Offset 7 lies within the line end of "alpha", so obeying it would lose "beta" and "gamma" from
  // member 2.
  s().ItemOffset[3] = 7;  // positions of other items never cut a member
  Load(2);
  EXPECT_EQ(s().SourceFile, "C:\\S\\a long name.txt");
  EXPECT_EQ(Shown(), (Lines{"alpha", "beta", "gamma"}));
  Load(1);
  EXPECT_EQ(Shown(), (Lines{"one"}));
  Load(3);  // no such member
  EXPECT_EQ(Shown(), (Lines{""}));
}

TEST_F(ItemLoaderTest, ATextSourceIsReadWholeWithoutSummary) {
  Source("From: a\nTo: b\nSubject: s\n\nbody\n\nend\n", SourceType::Html);
  // Byte 15 is where "Subject: s" begins, yet the text below starts at "From: a": this source type
  // ignores the item's offset.
  s().ItemOffset[1] = 15;
  s().SummaryLines = 4;  // left by an item of the previous source
  s().HdrFrom = "From:       old";
  Load();
  EXPECT_EQ(Shown(), (Lines{"From: a", "To: b", "Subject: s", "", "body", "", "end"}));
  EXPECT_EQ(s().ShownLines, s().ItemLines);
  EXPECT_EQ(s().SummaryLines, 0);
  EXPECT_EQ(s().HdrFrom, "");
  // Seven lines and the unused slot 0. LineOffset likewise holds only its slot 0, as no file
  // positions are needed in memory.
  EXPECT_EQ(s().ItemText.size(), 8u);
  EXPECT_EQ(s().LineOffset.size(), 1u);
}

TEST_F(ItemLoaderTest, WidthEightyNeverWraps) {
  Source(std::string(200, 'w') + "\r\n", SourceType::Html);
  s().WrapLines = 1;
  Load();
  // The loader itself switches wrapping off at this width, so 200 characters are cut hard into 80,
  // 80 and 40.
  EXPECT_EQ(s().WrapLines, 0);
  EXPECT_EQ(Shown(), (Lines{std::string(80, 'w'), std::string(80, 'w'), std::string(40, 'w')}));
}

TEST_F(ItemLoaderTest, WrapsAtANarrowWidth) {
  Source("one two three four five six seven eight nine\nten eleven\n\nend\n", SourceType::Html);
  s().DisplayWidth = 40;
  s().WrapLines = 1;
  Load();
  EXPECT_EQ(s().WrapLines, 1);
  // The first line is 39 characters; " nine" would make it 44, over the 40 allowed. "nine" then
  // flows together with the next file line, and the empty line stops the flow.
  EXPECT_EQ(Shown(),
            (Lines{"one two three four five six seven eight", "nine ten eleven", "", "end"}));
}

// A reply with a quoted offer, its list and a quoted patch: each quoted paragraph flows
// under its own prefix, and nothing else runs together.
TEST_F(ItemLoaderTest, WrapsQuotedTextUnderItsPrefix) {
  Source(
      "> > i'm interested in the offer, please send\n"
      "> > the prices of\n"
      "> > -  K.K.LIMITED EDITION\n"
      "> > -  SPECIAL EDITION\n"
      ">\n"
      "> The fix is below.\n"
      "> @@ -1 +1 @@\n"
      "> -price = 10\n"
      "> +price = 12\n"
      "Thanks, that is what\n"
      "I needed.\n",
      SourceType::Html);
  s().DisplayWidth = 40;
  s().WrapLines = 1;
  Load();
  // The first line is 39 characters with its prefix, so "send" moves down and gets the prefix "> >
  // " again. List entries and patch lines keep their own lines.
  EXPECT_EQ(Shown(), (Lines{"> > i'm interested in the offer, please", "> > send the prices of",
                            "> > -  K.K.LIMITED EDITION", "> > -  SPECIAL EDITION", ">",
                            "> The fix is below.", "> @@ -1 +1 @@", "> -price = 10",
                            "> +price = 12", "Thanks, that is what I needed."}));
}

TEST_F(ItemLoaderTest, TheReplacementListAppliesWhileActive) {
  Source("B\x84r\r\n", SourceType::Html);
  s().ReplaceCount = 1;
  // The fields are padded to 8 characters, but the padding takes no part: the result is "Baer"
  // without blanks.
  s().ReplaceFrom = {"", FixedField("\x84", 8)};
  s().ReplaceTo = {"", FixedField("ae", 8)};
  Load();
  EXPECT_EQ(Shown(), (Lines{"B\x84r"}));
  s().ReplaceActive = 1;
  // Replacing is done while loading, so switching the list on shows only after another load.
  Load();
  EXPECT_EQ(Shown(), (Lines{"Baer"}));
}

TEST_F(ItemLoaderTest, LittleMemoryShowsTheItemFromTheFile) {
  const std::string wide = std::string(90, 'a') + "   ";
  Source("first  \r\n" + wide + "\r\nf\fe\x84\r\n", SourceType::Html);
  s().ReplaceActive = 1;
  s().ReplaceCount = 1;
  s().ReplaceFrom = {"", FixedField("\x84", 8)};
  s().ReplaceTo = {"", FixedField("ae", 8)};
  // Below 100 display lines the loader goes to long mode at once, even for these three lines, and
  // gives no notice.
  f.program->freeMemory = kReserved + 84 * 99;  // room for 99 display lines
  EXPECT_EQ(Load(), LoadResult::Loaded);
  EXPECT_EQ(s().LongItem, 1);
  EXPECT_EQ(s().ItemLines, 3);
  EXPECT_EQ(testing::EntriesOf(s().LineOffset), (std::vector<int64_t>{0, 1, 10, 105}));
  EXPECT_EQ(s().ItemText.size(), 1u);
  // In long mode trailing blanks and the form feed are dropped and the line is cut at the width,
  // but the replacement list is not applied, though it is active.
  EXPECT_EQ(Shown(), (Lines{"first", std::string(80, 'a'), "fe\x84"}));
  EXPECT_TRUE(f.console.Bells().empty());
  EXPECT_EQ(longFileNotices_, 0);

  s().DisplayWidth = 40;
  Load();
  EXPECT_EQ(ItemLine(*f.program, 2), std::string(40, 'a'));
}

TEST_F(ItemLoaderTest, AWholeFileLargerThanTheTableIsShownFromTheFile) {
  std::string text;
  for (int i = 0; i < 400; ++i) text += std::string(50, 't') + "\r\n";
  Source(text, SourceType::Html);
  f.program->freeMemory = kReserved + 84 * 200;  // 16,800 bytes of lines for 20,800 bytes
  Load();
  EXPECT_EQ(s().LongItem, 1);
  EXPECT_EQ(s().ShownLines, 400);
  EXPECT_TRUE(f.console.Bells().empty());

  // Now 33,600 bytes of lines against the same 20,800-byte file, so it is held in memory.
  f.program->freeMemory = kReserved + 84 * 400;
  Load();
  EXPECT_EQ(s().LongItem, 0);
}

TEST_F(ItemLoaderTest, ALongItemIsShownUpToTheLinePositionsThatFit) {
  std::string text;
  for (int i = 1; i <= 50; ++i) text += std::to_string(i % 10) + "\n";
  Source(text, SourceType::Html);
  f.program->freeMemory = kReserved + 8 * 20;
  EXPECT_EQ(Load(), LoadResult::Loaded);
  EXPECT_EQ(s().LongItem, 1);
  // The 160 bytes hold 20 positions of 8 bytes; the other 30 lines of the file are left out
  // without an error.
  EXPECT_EQ(s().ItemLines, 20);
  EXPECT_EQ(s().LineOffset.size(), 21u);
  EXPECT_EQ(ItemLine(*f.program, 20), "0");
}

TEST_F(ItemLoaderTest, AnItemThatOverflowsTheTableIsReloadedFromTheFile) {
  std::string mail;
  for (int i = 1; i <= 150; ++i) mail += "line " + std::to_string(i) + "\r\n";
  Source(mail + ".\r\nnext\r\n.\r\n");
  Items({"line 1\r", "next"});
  s().ExitRequest = 1;
  // The item has 151 lines but is only about 1,400 bytes long, so its size does not give the
  // overflow away. It shows during loading, and the notice is given once before the item is read
  // again in long mode.
  f.program->freeMemory = kReserved + 84 * 100;
  EXPECT_EQ(Load(), LoadResult::Loaded);
  EXPECT_EQ(longFileNotices_, 1);
  EXPECT_EQ(s().ExitRequest, 0);
  EXPECT_EQ(s().LongItem, 1);
  EXPECT_EQ(s().ItemLines, 151);
  EXPECT_EQ(ItemLine(*f.program, 150), "line 150");
  EXPECT_EQ(ItemLine(*f.program, 151), ".");
  EXPECT_TRUE(f.console.Bells().empty());  // the loader shows nothing
}

// Each file line fits the table, but cut at the width they make more display lines than it
// holds: only the display lines tell.
TEST_F(ItemLoaderTest, AnItemWhoseCutLinesOverflowTheTableIsReloadedFromTheFile) {
  std::string mail;
  for (int i = 1; i <= 60; ++i) mail += std::string(150, 'w') + "\r\n";
  Source(mail + ".\r\nnext\r\n.\r\n");
  Items({"www", "next"});
  f.program->freeMemory = kReserved + 84 * 100;
  EXPECT_EQ(Load(), LoadResult::Loaded);
  EXPECT_EQ(longFileNotices_, 1);
  // In memory each line would be cut in two, 120 display lines and the dot against room for 100.
  // Long mode counts file lines: 60 and the dot.
  EXPECT_EQ(s().ItemLines, 61);
  EXPECT_EQ(ItemLine(*f.program, 60), std::string(80, 'w'));
}

// The lines are read from the file the positions came from, kept open, until an outside
// program runs: then the file under the name is read.
TEST_F(ItemLoaderTest, ALongItemIsReadFromItsFileKeptOpen) {
  Source("old one\r\nold two\r\n", SourceType::Html);
  f.program->freeMemory = kReserved + 84 * 10;
  Load();
  ASSERT_EQ(s().LongItem, 1);
  EXPECT_EQ(ItemLine(*f.program, 2), "old two");
  f.tree.WriteFile("NEW.TXT", "new one\r\nnew two\r\n");
  // The rename puts another file under the name and leaves the contents of the open one alone,
  // which writing to X.TXT in place would not.
  ASSERT_EQ(std::rename(f.tree.Path("NEW.TXT").c_str(), f.tree.Path("X.TXT").c_str()), 0);
  EXPECT_EQ(ItemLine(*f.program, 2), "old two");
  testing::Recorder outside(f, "HOOK");
  f.program->RunOutside("HOOK");
  ASSERT_TRUE(outside.Ran());
  EXPECT_EQ(ItemLine(*f.program, 2), "new two");
}

TEST(LoadMessages, TheLongFileMessageWaitsAtColumn63) {
  ProgramFixture f;
  ShowLongFileMessage(*f.program);
  EXPECT_EQ(f.console.Bells(), (std::vector<Bell>{{800, 2}}));
  EXPECT_EQ(f.Line(25),
            " Long file: lines will show not-wrapped, maybe cut (to max.80) ...please wait!");
  EXPECT_TRUE(f.Highlighted(25, 2));
  EXPECT_EQ(f.console.CursorRow(), 25);
  // Column 63 is the blank just before "...please wait!".
  EXPECT_EQ(f.console.CursorColumn(), 63);
}

TEST_F(ItemLoaderTest, TooLittleMemoryForLongModeIsReported) {
  Source(std::string(10000, 'm'), SourceType::NewsMail);
  Items({"m"});
  s().IndexLoaded = 1;
  f.program->freeMemory = kReserved + 8 * 10;  // 10 line positions for a 10,000-byte file
  EXPECT_EQ(Load(), LoadResult::OutOfMemory);
  // A failed load still leaves one empty line to show.
  EXPECT_EQ(Shown(), (Lines{""}));
  EXPECT_EQ(s().IndexLoaded, 1);  // the viewer writes the marks before it forgets the index
  f.program->freeMemory = 1000;   // below the reserve
  EXPECT_EQ(Load(), LoadResult::OutOfMemory);

  // The report waits for a key, so one is queued beforehand; the count of keys left at the end
  // shows that it was taken.
  f.console.Type("x");
  ReportOutOfMemory(*f.program);
  EXPECT_EQ(f.console.Bells(), (std::vector<Bell>{{800, 3}}));
  EXPECT_EQ(f.Line(25),
            " Too little free memory left to run, less than for 100 lines  [any key to DOS]");
  EXPECT_EQ(f.console.KeysLeft(), 0u);
}

TEST_F(ItemLoaderTest, TwentyThousandLinesStayInMemory) {
  std::string mail = "From: a\r\nTo: b\r\nSubject: big\r\n\r\n";
  for (int i = 1; i <= 20000; ++i) mail += "line " + std::to_string(i) + "\r\n";
  Source(mail + "\r\n.\r\nFrom: next\r\n\r\n.\r\n");
  Items({"From: a", "From: next"});
  Load(1);
  EXPECT_EQ(s().LongItem, 0);
  EXPECT_EQ(s().ItemLines, 20006);
  EXPECT_EQ(s().ShownLines, 20007);
  EXPECT_EQ(ItemLine(*f.program, 4), "Subject: big");
  EXPECT_EQ(ItemLine(*f.program, 20005), "line 20000");
  EXPECT_EQ(ItemLine(*f.program, 20007), ".");
}

TEST_F(ItemLoaderTest, WhatCannotBeReadShowsOneEmptyLine) {
  Source("short\r\n");
  s().ItemOffset[1] = 5000;
  Load();
  EXPECT_EQ(Shown(), (Lines{""}));
  EXPECT_EQ(s().ItemLines, 1);

  s().SourceFile = "C:\\MISSING.TXT";
  Load();
  EXPECT_EQ(Shown(), (Lines{""}));
  // The same missing file once more, now in long mode. The small budget also stays in force for
  // the item numbers tried below.
  f.program->freeMemory = kReserved + 84 * 50;
  Load();
  EXPECT_EQ(s().LongItem, 1);
  EXPECT_EQ(Shown(), (Lines{""}));

  s().SourceFile = "C:\\X.TXT";
  Load(0);
  EXPECT_EQ(Shown(), (Lines{""}));
  Load(kMaxItems + 2);  // beyond the tables
  EXPECT_EQ(Shown(), (Lines{""}));
}

TEST_F(ItemLoaderTest, BinaryBytesAndAllLineEndsPassThrough) {
  // The length 7 is given because the zero byte would otherwise end the literal. CR, LF and CRLF
  // each end one line, and byte 0x1A ends the text, so "after" is not shown.
  Source(std::string("a\0b\x01\xff\r\n", 7) + "cr\rlf\ncrlf\r\nlast\x1a" + "after",
         SourceType::Html);
  Load();
  EXPECT_EQ(Shown(), (Lines{std::string("a\0b\x01\xff", 5), "cr", "lf", "crlf", "last"}));
}

TEST_F(ItemLoaderTest, AHugeLineWithoutEndingIsCut) {
  Source(std::string(10'000'000, 'h'), SourceType::Html);
  Load();
  EXPECT_EQ(s().LongItem, 0);
  // 10,000,000 / 80 = 125,000 display lines in memory. Long mode, further down, has one position
  // for the whole file line and shows just its first 80 characters.
  EXPECT_EQ(s().ItemLines, 125'000);
  EXPECT_EQ(ItemLine(*f.program, 125'000), std::string(80, 'h'));

  f.program->freeMemory = kReserved + 8 * 200'000;
  Load();
  EXPECT_EQ(s().LongItem, 1);
  EXPECT_EQ(s().ItemLines, 1);
  EXPECT_EQ(ItemLine(*f.program, 1), std::string(80, 'h'));
}

TEST_F(ItemLoaderTest, ShowHeaderTwoLastsOnlyForDigestParts) {
  Source(kTwoMails);
  Items({"From: a", "From: c"});
  s().ShowHeader = ShowHeader::DigestPart;
  Load(1);
  // Item 1 is not marked as cut at a separator, so the loader falls back to the summary. Loading
  // the marked item 2 sets DigestPart again and shows the header as it stands in the file.
  EXPECT_EQ(s().ShowHeader, ShowHeader::Summary);
  EXPECT_EQ(s().SummaryLines, 4);

  s().ItemCutAtSeparator[2] = 1;
  Load(2);
  EXPECT_EQ(s().ShowHeader, ShowHeader::DigestPart);
  EXPECT_EQ(s().SummaryLines, 0);
  EXPECT_EQ(Shown().front(), "From: c@x");
}

TEST_F(ItemLoaderTest, ALongItemShowsItsOwnHeaderLinesFarIntoTheFile) {
  std::string first;
  while (first.size() < 40000) first += std::string(70, 'b') + "\r\n";
  Source("From: p\r\n\r\n" + first + ".\r\n" +
         "Received: r\r\nFrom:  far@x\r\nTo: near@x\r\nDate: today\r\n\r\nbody\r\n\r\n.\r\n");
  Items({"From: p", "Received"});
  f.program->freeMemory = kReserved + 84 * 50;
  Load(2);
  EXPECT_EQ(s().LongItem, 1);
  // The summary lines are the file's own, found by position: put in order and without Received:,
  // but with their spacing kept and nothing added for the missing subject. HdrFrom, checked below,
  // does hold the padded form.
  EXPECT_EQ(Shown(), (Lines{"Date: today", "From:  far@x", "To: near@x", "", "body", "", "."}));
  EXPECT_EQ(s().SummaryLines, 3);
  EXPECT_GT(s().LineOffset[1], 40000);
  EXPECT_EQ(s().HdrFrom, "From:       far@x");
  EXPECT_EQ(s().HdrSubject, "");
  EXPECT_EQ(s().HeaderSummary[1], "Date: today");
}

}  // namespace
}  // namespace tolvar
