#include "reader/viewer.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <memory>

#include "mailfile/index_access.h"
#include "mailfile/index_format.h"
#include "platform/line_reader.h"
#include "reader/display_lines.h"
#include "reader/reader.h"
#include "settings/configuration_reader.h"
#include "support/viewer_session.h"

namespace tolvar {
namespace {

using testing::Mail;
using testing::Mails;
using testing::ProgramFixture;
using testing::Viewed;

class ViewerTest : public ::testing::Test, public Viewed {};

TEST_F(ViewerTest, ShowsTheFirstItemWithItsHeaderSummary) {
  f.tree.WriteFile("NEWS.TXT", Mails(3));
  Open("NEWS.TXT", "");
  EXPECT_FALSE(left);
  EXPECT_EQ(s().ItemCount, 3);
  EXPECT_EQ(f.Line(1), "Date:       Mon, 7 Dec 2026 10:00:00");
  EXPECT_EQ(f.Line(2), "From:       sender1@example.org");
  EXPECT_EQ(f.Line(3), "To:         reader@example.org");
  EXPECT_EQ(f.Line(4), "Subject: mail number 1");
  EXPECT_EQ(f.Line(5), "");
  EXPECT_EQ(f.Line(6), "Dear reader,");
  EXPECT_EQ(f.Line(8), "body 1 line 1");
  EXPECT_EQ(f.Line(11), ".");
  EXPECT_EQ(f.Line(25), " Msg.# 1  of 3  Type: News/Mail  File: C:\\NEWS.TXT" +
                            std::string(19, ' ') + "SPACE:Keys");
  EXPECT_TRUE(f.Highlighted(25, 1));
  EXPECT_EQ(f.console.CursorRow(), 1);
  EXPECT_EQ(f.tree.ReadFile("NEWS.T_X").size(), static_cast<size_t>(IndexLength(3)));
}

// A long file name is covered by the hint from column 69 on; column 80 stays blank.
TEST_F(ViewerTest, TheStatusLineEndsWithTheHintAndABlankColumn80) {
  const std::string name =
      "Gr\xC3\xBC\xC3\x9F"
      "e-aus-einer-sehr-langen-Mailbox-Datei.txt";
  f.tree.WriteFile(name, Mails(2));
  Open(name, "");
  EXPECT_EQ(f.console.RowUtf8(25),
            " Msg.# 1  of 2  Type: News/Mail  File: C:\\Grüße-aus-einer-sehr-lange SPACE:Keys ");
  EXPECT_EQ(f.console.At(25, 80), (Cell{U' ', 7, 0}));
}

// Wrapping keeps every line of the header block on its own row, in order; the body flows.
TEST_F(ViewerTest, WrappingKeepsTheHeaderLinesWholeAndInOrder) {
  f.tree.WriteFile("NEWS.TXT",
                   "From: a@example.org\r\nTo:  allotment-committee@example.org\r\n"
                   "Message-ID: <1@example.org>\r\nSubject: plots\r\nX-Note: one\r\n  two\r\n"
                   "Date: Mon, 7 Dec 2026 10:00:00\r\n\r\nfirst\r\nsecond\r\n\r\n.\r\n" +
                       Mails(1));
  s().DisplayWidth = 72;
  s().WrapLines = 1;
  s().ShowHeader = ShowHeader::All;
  Open("NEWS.TXT", "");
  const std::vector<std::string> rows = {"From: a@example.org",
                                         "To:  allotment-committee@example.org",
                                         "Message-ID: <1@example.org>",
                                         "Subject: plots",
                                         "X-Note: one",
                                         "  two",
                                         "Date: Mon, 7 Dec 2026 10:00:00",
                                         "",
                                         "first second"};
  for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(f.Line(static_cast<int>(i) + 1), rows[i]);
}

TEST(Viewer, LeftAndRightStopAtTheEnds) {
  struct Case {
    const char* keys;
    int item;
  };
  for (const Case& c : {Case{"<Right>", 2}, Case{"<Right><Right><Right>", 3}, Case{"<Left>", 1},
                        Case{"<Right><Left>", 1}}) {
    Viewed v;
    v.f.tree.WriteFile("NEWS.TXT", Mails(3));
    v.Open("NEWS.TXT", c.keys);
    EXPECT_EQ(v.s().CurrentItem, c.item) << c.keys;
    EXPECT_EQ(v.f.Line(2), "From:       sender" + std::to_string(c.item) + "@example.org")
        << c.keys;
  }
}

TEST_F(ViewerTest, GotoPromptTakesUpToFourDigits) {
  f.tree.WriteFile("NEWS.TXT", Mails(12));
  Open("NEWS.TXT", "7");
  EXPECT_EQ(f.Line(25), " Msg.# 1  of 12  GOTO Msg.No. (0,1=Start):  7");
  struct Case {
    const char* keys;
    int item;
  };
  for (const Case& c :
       {Case{"5<Enter>", 5}, Case{"0<Enter>", 1}, Case{"99<Enter>", 12}, Case{"1234<Enter>", 12},
        Case{"11<Backspace>0<Enter>", 10}, Case{"9<Esc>", 1}, Case{"9<Backspace><Enter>", 1},
        Case{"1x1<Enter>", 11}}) {
    Viewed v;
    v.f.tree.WriteFile("NEWS.TXT", Mails(12));
    v.f.console.Type(c.keys);
    v.Open("NEWS.TXT", "");
    EXPECT_EQ(v.s().CurrentItem, c.item) << c.keys;
  }
  // Every item of a Mailfile can be reached: a fifth digit is passed over.
  Viewed many;
  many.f.tree.WriteFile("MANY.TXT", Mails(1200, 0));
  many.Open("MANY.TXT", "11501<Enter>");
  EXPECT_EQ(many.s().CurrentItem, 1150);
  EXPECT_EQ(many.f.Line(4), "Subject: mail number 1150");
}

TEST(Viewer, ScrollKeys) {
  struct Case {
    const char* keys;
    std::string firstRow;
  };
  for (const Case& c : std::vector<Case>{
           {"<Down>", "From:       sender1@example.org"},
           {"<Down><Up><Up>", "Date:       Mon, 7 Dec 2026 10:00:00"},
           // 48 lines: 4 summary lines, a blank line, a greeting, a blank line, 40 body lines
           // and the "." line
           {"<PgDn>", "body 1 line 18"},
           {"<PgDn><PgDn>", ""},  // the last page was exactly on screen: an empty page
           {"<PgDn><PgDn><PgDn>", "body 1 line 18"},  // then the last page again
           {"<C-PgDn>", "body 1 line 18"},
           {"<C-PgDn><C-PgUp>", "Date:       Mon, 7 Dec 2026 10:00:00"},
       }) {
    Viewed v;
    v.f.tree.WriteFile("NEWS.TXT", Mails(2, 40));
    v.Open("NEWS.TXT", c.keys);
    EXPECT_EQ(v.f.Line(1), c.firstRow) << c.keys;
  }
}

TEST(Viewer, DownScrollsUntilTheLastLineIsGone) {
  std::string downs;
  for (int i = 0; i < 10; ++i) downs += "<Down>";
  for (auto [keys, firstRow] : std::vector<std::pair<std::string, std::string>>{
           {downs, ""}, {downs + "<Up>", "."}}) {  // 9 lines, the last one "."
    Viewed v;
    v.f.tree.WriteFile("NEWS.TXT", Mails(2, 1));
    v.Open("NEWS.TXT", keys);
    EXPECT_EQ(v.f.Line(1), firstRow) << keys;
  }
}

TEST_F(ViewerTest, TheCursorMovesWithHomeAndEnd) {
  f.tree.WriteFile("NEWS.TXT", Mails(2));
  Open("NEWS.TXT", "<End><End><End><Home>");
  EXPECT_EQ(f.console.CursorRow(), 3);
  Viewed v;
  v.f.tree.WriteFile("NEWS.TXT", Mails(2));
  v.Open("NEWS.TXT", "<C-End>");
  EXPECT_EQ(v.f.console.CursorRow(), 24);
}

TEST_F(ViewerTest, MarkedLinesAreHighlightedAndStayOnTheNextItem) {
  f.tree.WriteFile("NEWS.TXT", Mails(3, 10));
  // Lines 5 to 8: F1 on row 5, F2 on row 9.
  Open("NEWS.TXT", "<End><End><End><End><F1><End><End><End><End><F2><Right>");
  EXPECT_EQ(s().CurrentItem, 2);
  EXPECT_EQ(s().MarkTop, 5);
  EXPECT_EQ(s().MarkEnd, 8);
  for (int row = 1; row <= 10; ++row) EXPECT_EQ(f.Highlighted(row, 1), row >= 5 && row <= 8) << row;
}

TEST_F(ViewerTest, F2BelowTheF1LineMarksOneLineAndF3Clears) {
  f.tree.WriteFile("NEWS.TXT", Mails(2, 10));
  Open("NEWS.TXT", "<End><F1><End><F2>");
  EXPECT_EQ(s().MarkTop, 2);
  EXPECT_EQ(s().MarkEnd, 2);
  EXPECT_TRUE(f.Highlighted(2, 1));
  EXPECT_FALSE(f.Highlighted(3, 1));
  Viewed v;
  v.f.tree.WriteFile("NEWS.TXT", Mails(2, 10));
  v.Open("NEWS.TXT", "<End><F1><F3>");
  EXPECT_EQ(v.s().MarkTop, 0);
  EXPECT_FALSE(v.f.Highlighted(2, 1));
}

TEST_F(ViewerTest, MarksAreKeptInTheIndexWhenTheSourceIsLeft) {
  f.tree.WriteFile("NEWS.TXT", Mails(3));
  Open("NEWS.TXT", "<Del><Right><Ins><Right><Del><Ins><Esc>");
  ASSERT_TRUE(left);
  EXPECT_EQ(s().SourceFile, "");
  EXPECT_EQ(s().FileSpec, "C:\\*.*");
  const std::string index = f.tree.ReadFile("NEWS.T_X");
  EXPECT_EQ(index.substr(MarkCodeOffset(1), 3), "-d-");
  EXPECT_EQ(index.substr(MarkCodeOffset(2), 3), "-*-");
  EXPECT_EQ(index.substr(MarkCodeOffset(3), 3), "-*-");  // Ins turns a delete mark into keep
  EXPECT_EQ(f.console.Bells(), (std::vector<Bell>(4, Bell{400, 2})));
}

// Made a text on the header menu line, the source is shown whole as one item, and the
// marks made before are in the index.
TEST_F(ViewerTest, ChangingTheTypeToTextKeepsTheMarksAndShowsTheWholeFile) {
  f.tree.WriteFile("NEWS.TXT", Mails(10));
  Open("NEWS.TXT", "<Del><Right><Right><Ins><F8><F2><F2><F2><Enter><Right>");
  EXPECT_EQ(s().TypeHtml, TypeHtml::Text);
  const std::string index = f.tree.ReadFile("NEWS.T_X");
  EXPECT_EQ(index.substr(MarkCodeOffset(1), 3), "-d-");
  EXPECT_EQ(index.substr(MarkCodeOffset(3), 3), "-*-");
  EXPECT_EQ(f.Text(25, 1, 15), " Msg.# 1  of 1 ");
  EXPECT_EQ(f.Line(1), "From: sender1@example.org");

  // Back to News/Mail the file is one item still, shown from its start.
  f.console.Type("<F8><F2><Enter>");
  EXPECT_THROW(Viewer(*f.program, {}).Run(), KeyScriptEnded);
  EXPECT_EQ(f.Text(25, 1, 15), " Msg.# 1  of 1 ");
  EXPECT_EQ(f.Line(2), "From:       sender1@example.org");
}

TEST_F(ViewerTest, MarksComeBackFromTheIndex) {
  f.tree.WriteFile("NEWS.TXT", Mails(3));
  Open("NEWS.TXT", "<Right><Del><Esc>");
  Open("NEWS.TXT", "");
  EXPECT_EQ(s().ItemMark[2], ItemMark::Delete);
  EXPECT_EQ(s().IndexLoaded, 1);
}

TEST_F(ViewerTest, CtrlBackspaceWritesTheMarksAndEnds) {
  f.tree.WriteFile("NEWS.TXT", Mails(2));
  s().SourceFile = "C:\\NEWS.TXT";
  s().FileSpec = s().SourceFile;
  DeriveIndexName(*f.program);
  s().IndexState = IndexState::None;
  f.console.Type("<Del><C-Backspace>");
  EXPECT_THROW(ReadSource(*f.program, OpenedSource::Open(*f.files, s().SourceFile)), ProgramEnd);
  EXPECT_EQ(f.tree.ReadFile("NEWS.T_X").substr(MarkCodeOffset(1), 3), "-d-");
}

TEST_F(ViewerTest, ASingleItemHasNoIndexAndRefusesItemMarks) {
  f.tree.WriteFile("ONE.TXT", Mail(1));
  Open("ONE.TXT", "<Del><Ins><Esc>");
  EXPECT_TRUE(left);
  EXPECT_FALSE(f.tree.Exists("ONE.T_X"));
  EXPECT_EQ(f.console.Bells(), (std::vector<Bell>(2, Bell{800, 2})));
}

TEST_F(ViewerTest, ATextSourceIsOneItemWithoutIndex) {
  f.tree.WriteFile("README.TXT", "first line\r\n\r\nFrom: nobody\r\n.\r\nlast\r\n");
  s().SetSourceType(SourceType::Html);
  s().TypeHtml = TypeHtml::Text;
  Open("README.TXT", "");
  EXPECT_EQ(s().ItemCount, 1);
  EXPECT_EQ(f.Line(1), "first line");
  EXPECT_EQ(f.Line(5), "last");
  EXPECT_FALSE(f.tree.Exists("README.T_X"));
  EXPECT_EQ(f.Text(25, 1, 44), " Msg.# 1  of 1  Type: Html/ASCII  File: C:\\R");
}

TEST_F(ViewerTest, AFuzzyMailFileIsCutAtItsHeaderBlocks) {
  f.tree.WriteFile("FUZZY.MAI",
                   "From: a\r\nSubject: first\r\nDate: 1 May 2026\r\n\r\nhello\r\n\r\n"
                   "From: b\r\nSubject: second\r\nDate: 2 May 2026\r\n\r\nagain\r\n");
  s().SetSourceType(SourceType::Fuzzy);
  Open("FUZZY.MAI", "<Right>");
  EXPECT_EQ(s().ItemCount, 2);
  EXPECT_EQ(f.Line(1), "From: b");  // one paragraph only: the header is shown as it is
  EXPECT_EQ(f.Text(25, 1, 45), " Msg.# 2  of 2  Type: Mail/fuzzy  File: C:\\FU");
}

TEST_F(ViewerTest, ReplyFormattingToggles) {
  f.tree.WriteFile("NEWS.TXT", Mails(2));
  Open("NEWS.TXT", "<C-F4>");
  EXPECT_EQ(f.Line(25), " Formatting REPLY LINES toggled ON !   -- press any key to continue");
  EXPECT_EQ(s().ReplyOpen, 1);
  Viewed v;
  v.f.tree.WriteFile("NEWS.TXT", Mails(2));
  v.Open("NEWS.TXT", "<C-F4>x<C-F4>");
  EXPECT_EQ(v.f.Line(25), " Formatting REPLY LINES toggled OFF !  -- press any key to continue");
  EXPECT_EQ(v.s().ReplyOpen, 0);
}

// Appending mail to an indexed Mailfile and answering "y" keeps the old items and marks.
class IndexUpdate : public ViewerTest, public ::testing::WithParamInterface<int> {};

TEST_P(IndexUpdate, AppendedItemsAreNumberedOnAndOldMarksStay) {
  f.tree.WriteFile("NEWS.TXT", Mails(3));
  Open("NEWS.TXT", "<Right><Del><Esc>");
  std::string index = f.tree.ReadFile("NEWS.T_X");
  const int64_t size = static_cast<int64_t>(Mails(3).size());
  // The indexer records the length, the rewrite the length + 1: both must resume right.
  index.replace(0, 80, NewsMailIndexHeader(size + GetParam(), "C:\\NEWS.TXT"));
  f.tree.WriteFile("NEWS.T_X", index);
  f.tree.WriteFile("NEWS.TXT", Mails(3) + Mail(4) + Mail(5));

  Open("NEWS.TXT", "");
  EXPECT_EQ(f.Line(25), " IndexFile: C:\\NEWS.T_X changed ! (Corrupt?) [any key]");
  Open("NEWS.TXT", "xy");
  EXPECT_EQ(s().ItemCount, 5);
  EXPECT_EQ(s().ItemMark[2], ItemMark::Delete);
  EXPECT_EQ(s().ItemOffset[4], size + 1);
  Open("NEWS.TXT", "4<Enter>");
  EXPECT_EQ(f.Line(2), "From:       sender4@example.org");
  EXPECT_EQ(f.Line(11), ".");
  EXPECT_EQ(f.tree.ReadFile("NEWS.T_X").size(), static_cast<size_t>(IndexLength(5)));
}

INSTANTIATE_TEST_SUITE_P(RecordedSizes, IndexUpdate, ::testing::Values(0, 1));

TEST_F(ViewerTest, AStaleIndexCanBeRebuiltOrLeft) {
  f.tree.WriteFile("NEWS.TXT", Mails(3));
  Open("NEWS.TXT", "<Del><Esc>");
  f.tree.WriteFile("NEWS.TXT", Mails(4));
  Open("NEWS.TXT", "x*");
  EXPECT_EQ(s().ItemCount, 4);
  EXPECT_EQ(s().ItemMark[1], ItemMark::None);  // a rebuilt index starts without marks
  Open("NEWS.TXT", "<Esc>");
  f.tree.WriteFile("NEWS.TXT", Mails(5));
  Open("NEWS.TXT", "xn");
  EXPECT_TRUE(left);
  EXPECT_EQ(s().SourceFile, "");
}

TEST_F(ViewerTest, AForeignIndexIsReplacedOnlyWhenAsked) {
  f.tree.WriteFile("NEWS.TXT", Mails(3));
  f.tree.WriteFile("NEWS.T_X", "this is my own file\r\n");
  Open("NEWS.TXT", "");
  EXPECT_EQ(f.Line(25), " File: C:\\NEWS.T_X no index of C:\\NEWS.TXT !");
  Open("NEWS.TXT", "x<Esc>");
  EXPECT_TRUE(left);
  EXPECT_EQ(f.tree.ReadFile("NEWS.T_X"), "this is my own file\r\n");
  Open("NEWS.TXT", "xy");
  EXPECT_EQ(s().ItemCount, 3);
  EXPECT_EQ(f.tree.ReadFile("NEWS.T_X").size(), static_cast<size_t>(IndexLength(3)));
}

TEST_F(ViewerTest, LongItemsAreReadLineByLineFromTheFile) {
  f.tree.WriteFile("NEWS.TXT", Mails(2, 300));
  f.program->freeMemory = 32767 + 84 * 150;  // room for 150 display lines
  Open("NEWS.TXT", "<Right>");
  EXPECT_EQ(s().LongItem, 1);
  // In long mode the summary is the item's own header lines, read from the file.
  EXPECT_EQ(f.Line(1), "Date: Mon, 7 Dec 2026 10:00:00");
  EXPECT_EQ(f.Line(2), "From: sender2@example.org");
}

// The budget holds an item's display lines by their number (84 bytes reckoned a line) and by
// the memory they take (their bytes and 8 more a line): an item that just fits either stays in
// memory; one byte less of budget shows it from the file, after the long-file message, with
// the same text on the screen.
TEST(ViewerBudget, AnItemThatJustFitsStaysInMemoryAndOneJustOverIsShownFromTheFile) {
  const std::string header =
      "From: a@example.org\r\nTo: b@example.org\r\nSubject: edge\r\n"
      "Date: Mon, 7 Dec 2026 10:00:00\r\n\r\n";
  struct Case {
    const char* what;
    std::string item;
    int64_t budget;  // what the item's display lines need
  };
  std::string shortLines, wideLines;
  for (int i = 1; i <= 600; ++i) shortLines += "line " + std::to_string(i) + "\r\n";
  for (int i = 1; i <= 600; ++i)
    wideLines += std::string(74, 'w') + std::to_string(10000 + i) + "\r\n";
  const size_t headerBytes = header.size() - 5 * 2;  // the five lines without their ends
  // Short lines: 606 display lines, reckoned at 84 bytes each.
  const int64_t shortBudget = 84 * 606;
  // Lines of 79 bytes: they take more than 84 bytes a line with their places, all within
  // one block of text: entry 0, the header lines, the body and the "." line.
  const int64_t wideBudget = static_cast<int64_t>(headerBytes + 600 * 79 + 1 + 8 * (1 + 606));
  const std::vector<Case> cases = {
      {"number of lines", header + shortLines + ".\r\n", shortBudget},
      {"memory", header + wideLines + ".\r\n", wideBudget},
  };
  const std::string message =
      " Long file: lines will show not-wrapped, maybe cut (to max.80) ...please wait!";
  for (const Case& c : cases) {
    std::vector<std::string> pages[2];
    for (int64_t less : {0, 1}) {
      Viewed v;
      v.f.tree.WriteFile("NEWS.TXT", c.item + Mail(2));
      v.f.program->freeMemory = 32767 + c.budget - less;
      v.Open("NEWS.TXT", "<C-PgDn>");
      EXPECT_EQ(v.s().LongItem, less) << c.what;
      const std::vector<std::string> refreshed = v.f.console.RefreshedRows(25);
      const bool told =
          std::find_if(refreshed.begin(), refreshed.end(), [&](const std::string& row) {
            return row.starts_with(message);
          }) != refreshed.end();
      EXPECT_EQ(told, less == 1) << c.what;
      const std::vector<Bell> beeps = less ? std::vector<Bell>{{800, 2}} : std::vector<Bell>{};
      EXPECT_EQ(v.f.console.Bells(), beeps) << c.what;
      for (int row = 1; row <= 24; ++row) pages[less].push_back(v.f.Line(row));
    }
    EXPECT_EQ(pages[0], pages[1]) << c.what;
    EXPECT_EQ(pages[0].back(), ".") << c.what;
  }
}

// An item that not even long mode holds: the viewer tells so and leaves as on ESC, the marks
// written first and a small index deleted; a flush that fails asks, and staying shows the
// item empty with the marks kept.
TEST_F(ViewerTest, LeavingForLackOfMemoryWritesTheMarksFirst) {
  f.tree.WriteFile("NEWS.TXT", Mail(1) + Mail(2, 8000));
  f.program->freeMemory = 32767 + 84 * 100;  // item 1 fits; item 2's line positions do not
  Open("NEWS.TXT", "<Del><Right>x");
  ASSERT_TRUE(left);
  EXPECT_EQ(f.tree.ReadFile("NEWS.T_X").substr(MarkCodeOffset(1), 3), "-d-");
  EXPECT_EQ(s().IndexLoaded, 0);

  auto faults = std::make_shared<WriteFaults>();
  f.files->InjectFaults(faults);
  faults->FailAt(WriteFaults::Call::Sync, 1, WriteFaults::kEveryLater);
  Open("NEWS.TXT", "<Ins><Right>x");
  EXPECT_EQ(f.Line(25), " Marks NOT saved in C:\\NEWS.T_X ! Leave without them:[y] Stay:[other]");
  Open("NEWS.TXT", "<Del><Right>xn");
  EXPECT_FALSE(left);
  EXPECT_EQ(s().CurrentItem, 2);
  EXPECT_EQ(s().ItemMark[1], ItemMark::Delete);
  EXPECT_EQ(s().IndexLoaded, 1);
  EXPECT_EQ(f.Line(1), "");

  faults->Heal();
  s().IndexMinItems = 5;
  Open("NEWS.TXT", "<Right>x");
  ASSERT_TRUE(left);
  EXPECT_FALSE(f.tree.Exists("NEWS.T_X"));
}

// A line longer than the line reader's buffer is one line to the splitting pass: its rest is
// never a new line, so a "." where the buffer ends does not end the item.
TEST_F(ViewerTest, AHugeLineIsOneLineToTheIndexAndTheViewer) {
  const std::string huge(LineReader::kDefaultBufferSize, 'x');
  const std::string second =
      "From: sender2@example.org\r\nTo: reader@example.org\r\n"
      "Subject: " +
      huge + "\r\nDate: d\r\n\r\n" + huge + ".\r\n.\r\n";
  const std::string text = Mail(1) + second + Mail(3);
  f.tree.WriteFile("NEWS.TXT", text);
  Open("NEWS.TXT", "<Right>");
  ASSERT_EQ(s().ItemCount, 3);
  EXPECT_EQ(s().ItemOffset[2], static_cast<int64_t>(Mail(1).size()) + 1);
  EXPECT_EQ(s().ItemOffset[3], static_cast<int64_t>(Mail(1).size() + second.size()) + 1);
  // Its record: the subject cut to its field, two body lines counted.
  const std::string index = f.tree.ReadFile("NEWS.T_X");
  EXPECT_EQ(index.substr(RecordOffset(2) + kIndexLineBytes, 80),
            "0002     2 " + std::string(69, 'x'));
  EXPECT_EQ(index.substr(RecordOffset(3), 8), PositionField(s().ItemOffset[3]));

  // Shown as it would be whole: each huge line in lines of 80.
  EXPECT_EQ(s().LongItem, 0);
  const int subjectLines = static_cast<int>(9 + huge.size() + 79) / 80;
  const int bodyLines = static_cast<int>(huge.size() + 1 + 79) / 80;
  EXPECT_EQ(s().ItemLines, 4 + subjectLines + bodyLines + 1);
  EXPECT_EQ(f.Line(3), "Subject: " + std::string(71, 'x'));
  Open("NEWS.TXT", "<Right><Right>");
  EXPECT_EQ(f.Line(2), "From:       sender3@example.org");
}

// An index that passes the check but not the load: the pass starts the first item at byte 1
// again, not where the cleared table left it.
TEST_F(ViewerTest, AnIndexThatFailsToLoadLeavesTheFirstItemAtTheStart) {
  f.tree.WriteFile("NEWS.TXT", Mails(3));
  Open("NEWS.TXT", "");
  std::string index = f.tree.ReadFile("NEWS.T_X");
  index.replace(static_cast<size_t>(RecordOffset(1)), 8, "0000000D");
  f.tree.WriteFile("NEWS.T_X", index);
  Open("NEWS.TXT", "x");
  EXPECT_EQ(s().ItemCount, 3);
  EXPECT_EQ(s().ItemOffset[1], 1);
  EXPECT_EQ(s().ItemOffset[2], static_cast<int64_t>(Mail(1).size()) + 1);
}

// A list that keeps doubling a letter ends at once and holds each line to a bounded length.
TEST_F(ViewerTest, AReplacementListThatDoublesALetterStaysBounded) {
  ConfigurationReader configuration(s());
  configuration.Apply("liststart");
  for (int i = 0; i < 40; ++i) configuration.Apply("e = ee");
  configuration.Apply("listends");
  f.tree.WriteFile("NEWS.TXT", Mails(2));
  Open("NEWS.TXT", "<C-F2><Right>");
  EXPECT_EQ(s().CurrentItem, 2);
  // Each of the 8 lines with an "e" grows by the room and no more; the rest is cut.
  const int room = static_cast<int>(kReplacementRoomLines);
  EXPECT_EQ(f.Line(1), "From: s" + std::string(73, 'e'));
  EXPECT_EQ(f.Line(room + 1), std::string(25, 'e'));  // "From: sender2@..." 25 + 80 x room
  EXPECT_EQ(s().ItemLines, 8 * (room + 1) + 3);
}

}  // namespace
}  // namespace tolvar

namespace tolvar {
namespace {

using testing::Mail;
using testing::Mails;
using testing::Viewed;

std::string ShortMails(int count) {
  std::string text;
  for (int n = 1; n <= count; ++n) text += "From: a\r\nSubject: " + std::to_string(n) + "\r\n.\r\n";
  return text;
}

constexpr const char* kBeyondTheLimit =
    " More than 9999 items: the items after 9999 are not listed  [any key]";

// The index of a Mailfile cut at the limit holds exactly as many records as the tables; an
// item after its last one tells it from a Mailfile of just that many items.
TEST(ViewerLimits, ItemsBeyondTheTableAreNotRecordedAndTheUserIsToldAtEachOpening) {
  Viewed v;
  v.f.tree.WriteFile("MANY.TXT", ShortMails(kMaxItems + 6));
  v.Open("MANY.TXT", "");
  EXPECT_EQ(v.f.Line(25), kBeyondTheLimit);
  EXPECT_EQ(v.f.tree.ReadFile("MANY.T_X").size(), static_cast<size_t>(IndexLength(kMaxItems)));
  v.Open("MANY.TXT", "");  // from the index now
  EXPECT_EQ(v.f.Line(25), kBeyondTheLimit);
  v.Open("MANY.TXT", "x");
  EXPECT_EQ(v.s().ItemCount, kMaxItems);
  EXPECT_EQ(v.s().IndexLoaded, 1);

  v.f.tree.WriteFile("FULL.TXT", ShortMails(kMaxItems) + "\r\n");
  v.Open("FULL.TXT", "<Esc>");
  EXPECT_TRUE(v.left);
  v.Open("FULL.TXT", "");
  EXPECT_EQ(v.s().ItemCount, kMaxItems);
  EXPECT_EQ(v.f.Text(25, 1, 22), " Msg.# 1  of 9999  Typ");
}

TEST(ViewerLimits, AMailfileBeyondTheIndexPositionFieldIsReadWithoutAnIndex) {
  Viewed v;
  std::string text = Mails(2);
  const std::string filler(998, 'x');
  while (text.size() <= static_cast<size_t>(kMaxIndexedPosition)) text += filler + "\r\n";
  text += ".\r\n" + Mail(3);
  v.f.tree.WriteFile("HUGE.TXT", text);
  v.Open("HUGE.TXT", "");
  EXPECT_EQ(v.f.Line(25),
            " Mailfile beyond 99,999,999 bytes: read without an index file  [any key]");
  v.Open("HUGE.TXT", "x<Right><Right><Right>");
  EXPECT_EQ(v.s().ItemCount, 4);
  EXPECT_EQ(v.f.Line(2), "From:       sender3@example.org");
  EXPECT_FALSE(v.f.tree.Exists("HUGE.T_X"));
}

TEST(ViewerLimits, BinaryBytesAndAMissingLastLineEnd) {
  Viewed v;
  v.f.tree.WriteFile("BIN.TXT", Mail(1) + std::string("From: \0\x01\xff\r\n\r\nno end", 20));
  v.Open("BIN.TXT", "<Right>");
  EXPECT_EQ(v.s().ItemCount, 1);  // the text after the last "." line is no item
  EXPECT_EQ(v.f.Line(2), "From:       sender1@example.org");
}

}  // namespace
}  // namespace tolvar

namespace tolvar {
namespace {

using testing::Mails;
using testing::Viewed;

TEST(ViewerShell, CtrlF1HandsTheTerminalToAShellAndRedraws) {
  Viewed v;
  v.f.tree.WriteFile("NEWS.TXT", Mails(2));
  v.f.tree.WriteFile("bin/myshell", "#!/bin/sh\necho ran > \"$MARK\"\n");
  chmod(v.f.tree.Path("bin/myshell").c_str(), 0755);
  v.f.env.Set("SHELL", v.f.tree.Path("bin/myshell"));
  v.f.env.Set("MARK", v.f.tree.Path("mark"));
  *v.f.shell = Shell(v.f.env);
  v.Open("NEWS.TXT", "<C-F1>");
  EXPECT_EQ(v.f.console.Suspensions(), 1);
  EXPECT_EQ(v.f.tree.ReadFile("mark"), "ran\n");
  EXPECT_EQ(v.f.Line(2), "From:       sender1@example.org");
  EXPECT_EQ(v.f.Text(25, 1, 15), " Msg.# 1  of 2 ");
}

TEST(ViewerShell, CtrlF2TogglesTheReplacementList) {
  Viewed v;
  v.f.tree.WriteFile("NEWS.TXT", Mails(2));
  v.Open("NEWS.TXT", "<C-F2>");
  EXPECT_EQ(v.s().ReplaceActive, 1);
  EXPECT_EQ(v.f.console.Bells(), (std::vector<Bell>{{400, 2}}));
}

}  // namespace
}  // namespace tolvar
