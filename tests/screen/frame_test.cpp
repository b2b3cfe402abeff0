/*
 * Checks the fixed rows of the screen, namely title, status and message row, and the shortening of
 * file names that keeps messages within the width. The drawing functions take their values from
 * the program state and also leave a cursor position and colours behind, which the tests check
 * because later output starts from them. The text functions need no program and are tested on
 * plain strings.
 */
#include "program/frame.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "support/program_fixture.h"
#include "text/shown_text.h"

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
  // The text up to the file name takes 57 columns, and 12 blanks bring the key hint to column 70.
  EXPECT_EQ(f.Line(25), " Msg.# 5  of 12  Type: News/Mail  File: C:\\MAIL\\INBOX.TXT" +
                            std::string(12, ' ') + "SPACE:Keys");
  EXPECT_TRUE(f.Highlighted(25, 1));
  // After drawing on the bottom row the cursor is back on row 1 and the normal colour is restored.
  EXPECT_EQ(f.console.CursorRow(), 1);
  EXPECT_EQ(f.console.Foreground(), s.ForeColor);
}

TEST(Frame, StatusLineCountsSeriesFilesAndTheLastTypeWins) {
  ProgramFixture f;
  State& s = f.program->state;
  s.SeriesActive = 1;
  s.CurrentItem = 2;
  // With a series active the line counts files, 2 of 3, and the 40 items are not shown. Both type
  // flags are set to show that the fuzzy one decides the name.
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
  EXPECT_EQ(f.console.CursorRow(), 2);
  EXPECT_EQ(f.console.CursorColumn(), 2);
  // The foreground is the normal background colour, so text printed next on row 2 comes out
  // highlighted.
  EXPECT_EQ(f.console.Foreground(), f.program->state.BackColor);
}

TEST(Frame, MessageRowIsBlankAndHighlighted) {
  ProgramFixture f(30);
  // The message row is the last one, taken from ScreenRows, so a 30-row screen must use row 30 and
  // not 25.
  f.program->state.ScreenRows = 30;
  f.console.PrintAt(30, 1, "old text");
  ClearMessageRow(*f.program);
  EXPECT_EQ(f.Line(30), "");
  EXPECT_TRUE(f.Highlighted(30, 1));
  EXPECT_EQ(f.console.CursorColumn(), 2);
}

TEST(Frame, ShortenedNamesKeepTheirEnd) {
  // A name of up to 26 characters stays whole; a longer one becomes "..." and its last 23, which
  // makes 26 again. The second name below has 31.
  EXPECT_EQ(ShortenedName("C:\\SHORT\\*.*", 26, 23), "C:\\SHORT\\*.*");
  EXPECT_EQ(ShortenedName("C:\\A\\VERY\\LONG\\PATH\\TO\\MAIL\\*.*", 26, 23),
            "...Y\\LONG\\PATH\\TO\\MAIL\\*.*");
}

// A name gives way so that the words of a message stand whole on the bottom row.
TEST(Frame, NamesAreShortenedSoThatTheMessageFits) {
  const std::string deep = "C:\\MAIL\\ARCHIVE\\2023\\LISTS\\DEVELOPERS\\DIGESTS\\Tol2temp.$$$";
  struct Case {
    const char* what;
    std::string message;
    std::string expected;
  };
  // The default room is 79 columns. In the two-name row the fixed words take 26 + 5 + 18 and INBOX
  // 5, which leaves 25 for the long name: "..." and 22 characters. Two equally long names get 37
  // each around " and ". In the last row 3 + 7 + 4 + 4 + 2 makes 20, the two wide characters
  // counting 4.
  const Case cases[] = {
      {"a name that fits stays whole",
       MessageWithNames("{} is left from an earlier run", {"C:\\Tol2temp.$$$"}),
       "C:\\Tol2temp.$$$ is left from an earlier run"},
      {"a long name keeps its end, up to the last column",
       MessageWithNames("{} is left from an earlier run: rename or delete it first", {deep}),
       "...\\DIGESTS\\Tol2temp.$$$ is left from an earlier run: rename or delete it first"},
      {"the shorter of two names stays whole, the longer takes the rest",
       MessageWithNames("Write error (disk full?): {} and {} left as they were",
                        {"INBOX", std::string(60, 'x') + ".TXT"}),
       "Write error (disk full?): INBOX and ..." + std::string(18, 'x') + ".TXT left as they were"},
      {"two long names share the room",
       MessageWithNames("{} and {}", {std::string(50, 'a'), std::string(50, 'b')}),
       "..." + std::string(34, 'a') + " and ..." + std::string(34, 'b')},
      {"a room of its own", MessageWithNames("... Appending mail to: {}", {deep}, 60),
       "... Appending mail to: ...TS\\DEVELOPERS\\DIGESTS\\Tol2temp.$$$"},
      {"wide characters count their two columns",
       MessageWithNames("{} !", {"C:\\" + std::string(40, 'x') + "\xE6\x97\xA5\xE6\x9C\xAC.TXT"},
                        20),
       "..." + std::string(7, 'x') + "\xE6\x97\xA5\xE6\x9C\xAC.TXT !"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.message, c.expected) << c.what;
    // Measured in screen columns, not bytes, as the wide characters take three bytes but two
    // columns.
    EXPECT_LE(ScreenColumns(c.message), kMessageColumns) << c.what;
  }
}

// The hint goes where the message leaves room for it, never over the message's end; the
// screen above stays as it was.
TEST(Frame, AMessageStandsWholeAndItsHintOnlyWhereItFits) {
  // The longest message that still leaves room for the hint. The 75 letters of the other one leave
  // too little, so it is shown without it.
  const std::string fits(79 - kAnyKeyHint.size(), 'm');
  const std::string whole(75, 'w');
  for (const auto& [message, bottom] :
       {std::pair{fits, " " + fits + "  [any key]"}, std::pair{whole, " " + whole}}) {
    ProgramFixture f;
    f.console.PrintAt(24, 1, "row above");
    f.console.Type("x");
    EXPECT_EQ(ShowMessageForKey(*f.program, message), Key::Char('x'));
    EXPECT_EQ(f.Line(25), bottom);
    EXPECT_EQ(f.Line(24), "row above");
    EXPECT_TRUE(f.Highlighted(25, 80));
  }
}

}  // namespace
}  // namespace tolvar
