// The screen height against the rows the terminal shows: a height it cannot show is refused
// on the settings screen, cut to the terminal at start-up, and followed when the terminal is
// made smaller or larger while a screen waits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "settings_fixture.h"
#include "start/startup.h"
#include "start/viewer_tool_wiring.h"
#include "support/browser_session.h"
#include "support/viewer_session.h"

namespace tolvar {
namespace {

using testing::ErrorBeeps;
using testing::Mails;
using testing::ProgramFixture;
using testing::SettingsFixture;
using testing::Viewed;

TEST(ScreenHeightSetting, AHeightTheTerminalCannotShowIsRefusedAndToldKeepingTheOldOne) {
  struct Case {
    int gridRows;     // the most rows the terminal has had
    int displayRows;  // the rows it shows now
    std::string typed;
    std::string toldRows;  // the refusal's count of rows; "" when the height is taken
    int heightAfter;
  };
  const std::vector<Case> cases = {
      {25, 25, "43", "25", 25}, {25, 25, "26", "25", 25}, {25, 25, "24", "", 24},
      {50, 30, "40", "30", 30},  // made smaller: its grid still holds 50 rows
      {50, 30, "30", "", 30},   {50, 12, "10", "", 10},
  };
  for (const Case& c : cases) {
    SettingsFixture s(c.gridRows);
    s.f.console.TypeResize(c.displayRows);
    s.f.console.Type("V" + c.typed + "<Enter>");
    EXPECT_THROW(SettingsScreen(*s.f.program), KeyScriptEnded) << c.typed;
    const int bottom = s.state().ScreenRows;
    EXPECT_EQ(bottom, c.heightAfter) << c.typed;
    if (c.toldRows.empty()) {
      EXPECT_TRUE(s.Bells().empty()) << c.typed;
      EXPECT_TRUE(s.f.Line(bottom).starts_with(" [W]:Display WIDTH")) << c.typed;
      continue;
    }
    // Asked again with the reason in place of the present height.
    EXPECT_EQ(s.Bells(), ErrorBeeps(1)) << c.typed;
    EXPECT_EQ(s.f.Line(bottom),
              " This terminal shows only " + c.toldRows + " rows ! - Define new [number]:")
        << c.typed;
    EXPECT_TRUE(s.f.Highlighted(bottom, 80));
  }
}

TEST(ScreenHeightSetting, AnotherWrongAnswerAfterARefusalShowsThePresentHeightAgain) {
  SettingsFixture s;
  EXPECT_EQ(s.Shown("V30<Enter>abc<Enter>"),
            " Present number of text lines displayed is 25 - Define new [number]:");
  EXPECT_EQ(s.Bells(), ErrorBeeps(2));
  SettingsFixture kept;
  kept.Run("V30<Enter><Enter><Esc>");
  EXPECT_EQ(kept.state().ScreenRows, 25);
}

// The program started on a terminal of `rows` rows with a configuration in its current
// directory (none when empty).
struct Started {
  explicit Started(int rows = 25) : f(rows, "work") {}
  void Start(const std::string& configuration, const std::string& keys,
             const std::vector<std::string>& tokens = {}) {
    if (!configuration.empty()) f.tree.WriteFile("work/tolvar.usr", configuration);
    f.tree.WriteFile("work/NEWS.TXT", Mails(2));
    f.console.Type(keys);
    EXPECT_THROW(RunTolvar(*f.program, tokens, ""), KeyScriptEnded);
  }
  ProgramFixture f;
};

// Without a height chosen the screen is as high as the terminal, within 10 to 50 rows; a
// chosen height, 25 included, stands while the terminal shows it.
TEST(ScreenHeightAtStart, IsTheTerminalsUnlessAHeightIsChosen) {
  struct Case {
    int terminalRows;
    std::string configuration;
    std::vector<std::string> tokens;
    int height;
    std::string keys;  // past a notice of a chosen height cut to the terminal
  };
  const std::vector<Case> cases = {
      {50, "", {}, 50, ""},
      {30, "", {}, 30, ""},
      {10, "", {}, 10, ""},
      {60, "", {}, 50, ""},
      {50, "height of screen = 25\r\n", {}, 25, ""},
      {50, "height of screen = 40\r\n", {}, 40, ""},
      {30, "height of screen = 40\r\n", {}, 30, "x"},
      {50, "", {"/v-20"}, 20, ""},
      {50, "wrapp = 0\r\n", {}, 50, ""},  // a configuration without a height
  };
  for (const Case& c : cases) {
    Started started(c.terminalRows);
    started.Start(c.configuration, c.keys, c.tokens);
    const std::string what = std::to_string(c.terminalRows) + " rows, " + c.configuration;
    EXPECT_EQ(started.f.program->state.ScreenRows, c.height) << what;
    EXPECT_TRUE(started.f.Line(c.height).starts_with(" Source: C:\\work\\*.*"))
        << what << started.f.Line(c.height);
    EXPECT_TRUE(started.f.Highlighted(c.height - 1, 1)) << what;  // the bar above it
  }
}

// The height follows the terminal both ways without a chosen one.
TEST(ScreenHeightAtStart, FollowsTheTerminalAsItGrowsAndShrinks) {
  Started started(25);
  ProgramFixture& f = started.f;
  f.tree.WriteFile("work/NEWS.TXT", Mails(2));
  f.console.Type("x<Enter>");  // into the browser
  f.console.TypeResize(45);
  f.console.Type("<Down>");
  f.console.TypeResize(12);
  started.Start("", "");
  EXPECT_EQ(f.program->state.ScreenRows, 12);
  EXPECT_TRUE(f.Line(12).starts_with(" F1: Header: OFF")) << f.Line(12);
  for (int row = 13; row <= 45; ++row) EXPECT_EQ(f.Line(row), "") << row;
}

TEST(ScreenHeightAtStart, AStoredHeightBeyondTheTerminalIsToldAndCutToIt) {
  Started notice;
  ProgramFixture& f = notice.f;
  notice.Start("height of screen = 50\r\n", "");
  std::string screen;
  for (int row = 1; row <= 25; ++row) screen += f.console.RowText(row);
  EXPECT_NE(screen.find("(TOLVAR / Configuration:) Screen height of 50 rows does not fit this "
                        "terminal: using 25 rows."),
            std::string::npos)
      << screen;
  EXPECT_NE(screen.find(" [press any key to continue]"), std::string::npos);

  Started started;
  started.Start("height of screen = 50\r\n", "x");
  EXPECT_EQ(started.f.program->state.ScreenRows, 25);
  EXPECT_TRUE(started.f.Line(25).starts_with(" Source: C:\\work\\*.*"));
}

// The height the configuration chose comes back once the terminal has the rows.
TEST(ScreenHeightAtStart, TheStoredHeightComesBackWhenTheTerminalGrows) {
  Started grown;
  ProgramFixture& f = grown.f;
  f.console.Type("x<Enter>");  // past the notice, and the browser
  f.console.TypeResize(50);
  grown.Start("height of screen = 40\r\n", "<Down>");
  EXPECT_EQ(f.program->state.ScreenRows, 40);
  EXPECT_TRUE(f.Line(40).starts_with(" F1: Header: OFF")) << f.Line(40);
  EXPECT_EQ(f.Line(25), "");
}

class ScreenHeightInTheViewer : public ::testing::Test, public Viewed {};

// Made smaller, the viewer draws its rows and status line within the terminal at the next key;
// made larger again, the whole height comes back.
TEST_F(ScreenHeightInTheViewer, FollowsTheTerminalDownAndUpAgain) {
  f.tree.WriteFile("NEWS.TXT", Mails(3, 30));
  f.console.Type("<C-End>");  // the cursor to the last text row, 24
  f.console.TypeResize(15);
  Open("NEWS.TXT", "x");  // a key without a meaning here
  EXPECT_EQ(s().ScreenRows, 15);
  EXPECT_TRUE(f.Line(15).starts_with(" Msg.# 1  of 3")) << f.Line(15);
  EXPECT_TRUE(f.Highlighted(15, 80));
  EXPECT_EQ(f.console.CursorRow(), 14);
  EXPECT_EQ(f.Line(14), "body 1 line 7");
  for (int row = 16; row <= 25; ++row) EXPECT_EQ(f.Line(row), "") << row;

  Viewed grown;
  grown.f.tree.WriteFile("NEWS.TXT", Mails(3, 30));
  grown.f.console.Type("<C-End>");
  grown.f.console.TypeResize(15);
  grown.f.console.Type("x");
  grown.f.console.TypeResize(25);
  grown.Open("NEWS.TXT", "<PgDn>");
  EXPECT_EQ(grown.s().ScreenRows, 25);
  EXPECT_TRUE(grown.f.Line(25).starts_with(" Msg.# 1  of 3")) << grown.f.Line(25);
  EXPECT_EQ(grown.f.Line(1), "body 1 line 18");  // a page of 24 rows on
  EXPECT_EQ(grown.f.console.CursorRow(), 14);
}

// The resize itself draws the screen at the new height: no key follows it here.
TEST(ScreenHeightOnAResize, EachScreenDrawsItsBottomRowAtOnce) {
  struct Case {
    std::string keys;    // to the screen, before the resize
    std::string bottom;  // what the bottom row of 15 then begins with
  };
  const std::vector<Case> cases = {
      {"", " Msg.# 1  of 30"},
      {"<F6>", " [PgUp/PgDn]"},
  };
  for (const Case& c : cases) {
    Viewed v;
    v.tools = BuiltViewerTools();
    v.f.tree.WriteFile("NEWS.TXT", Mails(30));
    v.f.console.Type(c.keys);
    v.f.console.TypeResize(15);
    v.Open("NEWS.TXT", "");
    EXPECT_EQ(v.s().ScreenRows, 15) << c.keys;
    EXPECT_TRUE(v.f.Line(15).starts_with(c.bottom)) << c.keys << ": " << v.f.Line(15);
    EXPECT_TRUE(v.f.Highlighted(15, 80)) << c.keys;
  }
}

TEST_F(ScreenHeightInTheViewer, ATerminalBelowTheLeastHeightKeepsTheLeastHeight) {
  f.tree.WriteFile("NEWS.TXT", Mails(2));
  f.console.TypeResize(6);
  Open("NEWS.TXT", "<Down>");
  EXPECT_EQ(s().ScreenRows, kMinScreenRows);
  EXPECT_TRUE(f.Line(kMinScreenRows).starts_with(" Msg.# 1  of 2"));
}

using ScreenHeightInTheBrowser = testing::BrowserSession;

TEST_F(ScreenHeightInTheBrowser, KeepsTheEntryUnderTheCursorAndItsRowsWithinTheTerminal) {
  for (int i = 0; i < 40; ++i) f.tree.WriteFile("F" + std::to_string(100 + i), "");
  f.console.Type("<Down><Down><Down>");
  f.console.TypeResize(12);
  RunUntilIdle("C:\\*.*", "<Down>");
  EXPECT_EQ(s().ScreenRows, 12);
  EXPECT_TRUE(f.Line(11).starts_with(" F3:sort")) << f.Line(11);
  EXPECT_TRUE(f.Line(12).starts_with(" F1: Header: OFF")) << f.Line(12);
  // Seven rows of entries, rows 4 to 10; the fourth entry is under the cursor.
  EXPECT_EQ(f.Text(4, 1, 4), "F100");
  EXPECT_EQ(f.Text(10, 1, 4), "F106");
  EXPECT_EQ(f.Text(4, 28, 4), "F107");
  EXPECT_EQ(f.console.CursorRow(), 8);
  EXPECT_TRUE(f.Highlighted(8, 1));
  for (int row = 13; row <= 25; ++row) EXPECT_EQ(f.Line(row), "") << row;
}

TEST_F(ScreenHeightInTheBrowser, DrawsItsBottomRowAtTheResizeItself) {
  f.console.TypeResize(15);
  RunUntilIdle("C:\\*.*", "");
  EXPECT_TRUE(f.Line(15).starts_with(" F1: Header: OFF")) << f.Line(15);
}

TEST(ScreenHeightInTheItemList, PagesTheRowsThatFitWithTheHighlightedItemKept) {
  Viewed v;
  v.tools = BuiltViewerTools();
  v.f.tree.WriteFile("NEWS.TXT", Mails(40));
  v.f.console.Type("<F6><Down><Down><Down><Down><Down><Down><Down><Down><Down><Down><Down>");
  v.f.console.TypeResize(15);
  v.Open("NEWS.TXT", "x");  // a key without a meaning here
  EXPECT_EQ(v.s().ScreenRows, 15);
  // Ten rows of items from row 4: the highlight stays on item 12, now on the page's last row.
  EXPECT_EQ(std::stoi(v.f.Text(13, 1, 4)), 12);
  EXPECT_TRUE(v.f.Highlighted(13, 10));
  EXPECT_EQ(std::stoi(v.f.Text(4, 1, 4)), 3);
  EXPECT_TRUE(v.f.Highlighted(15, 1));
  for (int row = 16; row <= 25; ++row) EXPECT_EQ(v.f.Line(row), "") << row;
}

}  // namespace
}  // namespace tolvar
