/*
 * Checks what the screen frame's drawing functions leave behind: the text, the highlight, and the
 * cursor and colours that later output starts from. Each test sets up the program's state, draws
 * on a headless console and reads the rows back. ShortenedName is tested by itself, as it needs no
 * screen.
 */
#include "program/frame.h"

#include <gtest/gtest.h>

#include "support/program_fixture.h"

namespace tolvar {
namespace {

using testing::ProgramFixture;

TEST(Frame, StatusLineShowsItemCountTypeAndFile) {
  ProgramFixture f;
  State& s = f.program->state;
  s.CurrentItem = 5;
  s.ItemCount = 12;
  s.SourceFile = "C:\\MAIL\\INBOX.TXT";
  ShowStatusLine(*f.program);
  // The text before the padding is 57 characters long, so 12 blanks put the key hint in column 70.
  EXPECT_EQ(f.Line(25), " Msg.# 5  of 12  Type: News/Mail  File: C:\\MAIL\\INBOX.TXT" +
                            std::string(12, ' ') + "SPACE:Keys");
  EXPECT_TRUE(f.Highlighted(25, 1));
  // The cursor leaves the status line and the normal colours come back, so later printing does not
  // land there highlighted.
  EXPECT_EQ(f.console.CursorRow(), 1);
  EXPECT_EQ(f.console.Foreground(), s.ForeColor);
}

TEST(Frame, StatusLineCountsSeriesFilesAndTheLastTypeWins) {
  ProgramFixture f;
  State& s = f.program->state;
  // With a series active the count is of files, 2 of 3, and the 40 items are not shown.
  s.SeriesActive = 1;
  s.CurrentItem = 2;
  s.SeriesCount = 3;
  s.ItemCount = 40;
  s.TypeNewsMail = 1;
  s.TypeFuzzy = 1;
  s.SourceFile = "C:\\A\\VERY\\LONG\\DIRECTORY\\NAME\\THAT\\RUNS\\ON\\AND\\ON\\ROUND.1";
  ShowStatusLine(*f.program);
  EXPECT_EQ(s.FileTypeName, "Mail/fuzzy");
  EXPECT_EQ(f.Text(25, 1, 30), " File# 2  of 3  Type: Mail/fuz");
  EXPECT_EQ(f.Text(25, 69, 11), " SPACE:Keys");  // over the long name from column 69 on
}

TEST(Frame, TitleLineLeavesHighlightColoursOnRowTwo) {
  ProgramFixture f;
  ShowTitleLine(*f.program);
  EXPECT_EQ(f.Line(1), " TOLVAR v4.00");
  EXPECT_FALSE(f.Highlighted(1, 1));
  EXPECT_TRUE(f.Highlighted(2, 80));
  // Whatever is printed next continues on row 2, inside the highlighted bar.
  EXPECT_EQ(f.console.CursorRow(), 2);
  EXPECT_EQ(f.console.CursorColumn(), 2);
  EXPECT_EQ(f.console.Foreground(), f.program->state.BackColor);
}

TEST(Frame, MessageRowIsBlankAndHighlighted) {
  ProgramFixture f(30);
  // The console's height and the state's ScreenRows are set to match; the message row is the last
  // one, here row 30.
  f.program->state.ScreenRows = 30;
  f.console.PrintAt(30, 1, "old text");
  ClearMessageRow(*f.program);
  EXPECT_EQ(f.Line(30), "");
  EXPECT_TRUE(f.Highlighted(30, 1));
  EXPECT_EQ(f.console.CursorColumn(), 2);
}

TEST(Frame, ShortenedNamesKeepTheirEnd) {
  // A name of up to 26 characters stays whole. The second has 31, so its last 23 are kept behind
  // three dots, 26 in all.
  EXPECT_EQ(ShortenedName("C:\\SHORT\\*.*", 26, 23), "C:\\SHORT\\*.*");
  EXPECT_EQ(ShortenedName("C:\\A\\VERY\\LONG\\PATH\\TO\\MAIL\\*.*", 26, 23),
            "...Y\\LONG\\PATH\\TO\\MAIL\\*.*");
}

}  // namespace
}  // namespace tolvar
