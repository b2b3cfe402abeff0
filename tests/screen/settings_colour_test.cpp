/*
 * Scripted keys drive the two-round colour chooser, and the bottom row is read back both as text
 * and as the colours of its 80 cells. A fixture either stops where one more key is wanted, to look
 * at a round in progress, or runs until the settings screen is left, to look at the stored
 * colours. The highlight is the normal pair exchanged, so the pair seen on the row while choosing
 * is the one that ENTER in the second round stores as ForeColor and BackColor.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "settings_fixture.h"

namespace tolvar {
namespace {

using testing::SettingsFixture;

const std::string kBackgroundRound =
    " (Re-)Invert:[i] or [SPACEbar]: toggle BACKGROUND screen colour, [ENTER] stops";
const std::string kForegroundRound =
    " (Re-)Invert:[i] or [SPACEbar]: toggle FOREGROUND screen colour, [ENTER] stops";

// The whole bottom row is in `fg` on `bg`.
void ExpectRowColours(const SettingsFixture& s, int fg, int bg, const std::string& keys) {
  // ASSERT_EQ leaves just this helper at the first wrong cell, so a bad row gives one message and
  // the caller's loop goes on.
  for (int column = 1; column <= 80; ++column) {
    Cell cell = s.f.console.At(25, column);
    ASSERT_EQ(cell.fg, fg) << keys << " " << column;
    ASSERT_EQ(cell.bg, bg) << keys << " " << column;
  }
}

TEST(SettingsColourChooser, ShowsItsRowInTheColoursThatWouldBecomeTheNormalOnes) {
  struct Case {
    std::string keys;
    std::string row;
    int fg;
    int bg;
  };
  // From 0 on 7: the row starts in the highlight colours, 7 on 0.
  const std::vector<Case> cases = {
      {"C", kBackgroundRound, 7, 0},
      {"c<Space>", kBackgroundRound, 8, 0},
      {"C<Space>x<F1><Space>", kBackgroundRound, 9, 0},  // other keys do nothing
      {"C<Enter>", kForegroundRound, 7, 0},
      {"C<Enter><Space><Space>", kForegroundRound, 7, 2},
      {"C<Space><Enter><Space>", kForegroundRound, 8, 1},
  };
  for (const Case& c : cases) {
    SettingsFixture s;
    EXPECT_EQ(s.Shown(c.keys), c.row) << c.keys;
    ExpectRowColours(s, c.fg, c.bg, c.keys);
  }
}

TEST(SettingsColourChooser, SetsTheNormalColoursOrInvertsOrLeavesThem) {
  struct Case {
    int fore;
    int back;
    std::string keys;
    int foreAfter;
    int backAfter;
    int invertAfter;
  };
  // The first round steps the value that ends in ForeColor, the second the one that ends in
  // BackColor. From 0 on 7 the row starts as 7 on 0: three steps turn 7 into 10, one step turns 0
  // into 1.
  const std::vector<Case> cases = {
      {0, 7, "C<Enter><Enter>", 7, 0, 0},  // the former colours exchanged
      {0, 7, "C<Space><Space><Space><Enter><Space><Enter>", 10, 1, 0},
      {15, 14, "C<Space><Space><Enter><Space><Space><Enter>", 0, 1, 0},  // after 15 comes 0
      {0, 7, "Ci", 7, 0, 1},
      {0, 7, "C<Space><Enter><Space>I", 7, 0, 1},  // the steps are dropped
      {0, 7, "CiCi", 0, 7, 0},
      {0, 7, "C<Esc>", 0, 7, 0},
      {0, 7, "C<Space><Enter><Space><Esc>", 0, 7, 0},
  };
  for (const Case& c : cases) {
    SettingsFixture s;
    s.state().ForeColor = c.fore;
    s.state().BackColor = c.back;
    // The added ESC is for the settings screen. Run wants the script used up, so an ESC within the
    // keys must end the chooser alone.
    s.Run(c.keys + "<Esc>");
    EXPECT_EQ(s.state().ForeColor, c.foreAfter) << c.keys;
    EXPECT_EQ(s.state().BackColor, c.backAfter) << c.keys;
    EXPECT_EQ(s.state().InvertVideo, c.invertAfter) << c.keys;
    EXPECT_TRUE(s.Bells().empty()) << c.keys;
    // Left in the highlight colours of the new normal ones.
    ExpectRowColours(s, c.backAfter, c.foreAfter, c.keys);
  }
}

TEST(SettingsColourChooser, IsFollowedByThePageInTheNewHighlightColours) {
  SettingsFixture s;
  EXPECT_EQ(s.Shown("C<Space><Enter><Enter>"),
            " [W]:Display WIDTH  [V]:Disp.HEIGHT  [C]:Color  [A]:Wrapping: OFF  [D]:DirCols");
  EXPECT_EQ(s.state().ForeColor, 8);
  EXPECT_EQ(s.state().BackColor, 0);
  ExpectRowColours(s, 0, 8, "C<Space><Enter><Enter>");
}

}  // namespace
}  // namespace tolvar
