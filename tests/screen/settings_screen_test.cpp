/*
 * Both pages of the settings screen are driven by key scripts: their menus, the ways out, and the
 * questions that take a number. The tests read the bottom row where the script runs out, or let
 * the screen end and then compare the program state and the error beeps. A refused answer costs
 * one beep and brings the question again, so many scripts carry an additional ENTER, an empty
 * answer that keeps the old value. The closing ESC then leaves the screen, and Run checks that no
 * key is left over.
 */
#include "settings/settings_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "settings_fixture.h"

namespace tolvar {
namespace {

using testing::ErrorBeeps;
using testing::SettingsFixture;

const std::string kDisplayPage =
    " [W]:Display WIDTH  [V]:Disp.HEIGHT  [C]:Color  [A]:Wrapping: OFF  [D]:DirCols";
const std::string kOutputPage =
    " [L]:Rep.Line Length  [T]:Mailer  [B]:<Brackets>:OFF  [P]:Printer  [X]:Window";

TEST(SettingsPages, ShowTheirMenusHighlightedOnTheBottomRow) {
  SettingsFixture s;
  EXPECT_EQ(s.Shown(""), kDisplayPage);
  // ASSERT_TRUE ends the test at the first bad column, which spares up to 80 equal messages.
  for (int column = 1; column <= 80; ++column) ASSERT_TRUE(s.f.Highlighted(25, column)) << column;

  SettingsFixture wrapping;
  wrapping.state().WrapLines = 1;
  wrapping.state().AddressBrackets = 1;
  EXPECT_EQ(wrapping.Shown(""),
            " [W]:Display WIDTH  [V]:Disp.HEIGHT  [C]:Color  [A]:Wrapping: ON   [D]:DirCols");
  // The state outlives the first run, which broke off at its missing key. The screen starts on its
  // first page again, so one blank brings the second, with the brackets set above.
  EXPECT_EQ(wrapping.Shown(" "),
            " [L]:Rep.Line Length  [T]:Mailer  [B]:<Brackets>:ON   [P]:Printer  [X]:Window");
}

TEST(SettingsPages, SpaceSwitchesBetweenThem) {
  SettingsFixture s;
  EXPECT_EQ(s.Shown("<Space>"), kOutputPage);
  SettingsFixture back;
  EXPECT_EQ(back.Shown("<Space><Space>"), kDisplayPage);
}

TEST(SettingsPages, EscOrEnterLeaveOnEitherPageWithTheRowClearedInHighlight) {
  for (const std::string keys : {"<Esc>", "<Enter>", "<Space><Esc>", "<Space><Enter>"}) {
    SettingsFixture s;
    // The row is filled beforehand, so finding it empty shows that the screen clears it on leaving
    // and does not put the caller's text back.
    s.f.console.PrintAt(25, 1, "the caller's status line");
    s.Run(keys);
    EXPECT_EQ(s.f.Line(25), "") << keys;
    for (int column = 1; column <= 80; ++column)
      ASSERT_TRUE(s.f.Highlighted(25, column)) << keys << " " << column;
    EXPECT_EQ(s.f.console.CursorColumn(), 2) << keys;
    EXPECT_TRUE(s.Bells().empty()) << keys;
  }
}

TEST(SettingsPages, KeysThatAreNoneOfThePagesLettersShowThePageAgain) {
  struct Case {
    std::string keys;
    std::string page;
  };
  // The other page's letters count only there.
  const std::vector<Case> cases = {
      {"x", kDisplayPage},       {"L", kDisplayPage},
      {"b", kDisplayPage},       {"<F1>", kDisplayPage},
      {"<Tab>", kDisplayPage},   {"<C-Backspace>", kDisplayPage},
      {"<Space>a", kOutputPage}, {"<Space>W", kOutputPage},
      {"<Space>c", kOutputPage}, {"<Space><Down>", kOutputPage},
      {"<Space>7", kOutputPage},
  };
  for (const Case& c : cases) {
    SettingsFixture s;
    EXPECT_EQ(s.Shown(c.keys), c.page) << c.keys;
    EXPECT_TRUE(s.Bells().empty()) << c.keys;
    // A letter that worked on the wrong page would show in these fields: b would set the brackets,
    // a the wrapping. The letters that open a question would already have changed the row.
    EXPECT_EQ(s.state().AddressBrackets, 0) << c.keys;
    EXPECT_EQ(s.state().WrapLines, 0) << c.keys;
  }
}

TEST(SettingsWrapping, GoesOffOrOnAndFullWidthLinesRefuseIt) {
  struct Case {
    int width;
    int wrap;
    int wrapAfter;
    size_t beeps;
  };
  // At width 80 wrapping can be switched off but not on: 0 stays 0 with a beep, 1 becomes 0
  // without one. At the narrower widths the key flips it from 0 to 1 silently.
  const std::vector<Case> cases = {
      {80, 0, 0, 1}, {80, 1, 0, 0}, {72, 0, 1, 0}, {72, 1, 0, 0}, {20, 0, 1, 0},
  };
  for (const Case& c : cases) {
    for (const std::string letter : {"A", "a"}) {
      SettingsFixture s;
      s.state().DisplayWidth = c.width;
      s.state().WrapLines = c.wrap;
      s.Run(letter + "<Esc>");
      EXPECT_EQ(s.state().WrapLines, c.wrapAfter) << c.width << " " << c.wrap;
      EXPECT_EQ(s.state().DisplayWidth, c.width);
      EXPECT_EQ(s.Bells(), ErrorBeeps(c.beeps)) << c.width << " " << c.wrap;
    }
  }
}

TEST(SettingsQuestions, ShowThePresentValueBeforeThePrompt) {
  struct Case {
    std::string keys;
    std::string question;
  };
  // The reply length is shown as the stored value plus 2: ReplyLineLength starts at 70 and the
  // question says 72.
  const std::vector<Case> cases = {
      {"W", " Present LENGTH of lines displayed is 80 - Define new [number]:"},
      {"w", " Present LENGTH of lines displayed is 80 - Define new [number]:"},
      {"V", " Present number of text lines displayed is 25 - Define new [number]:"},
      {"D", " Enter number of directory listing columns (1, 2, or 3):"},
      {"<Space>L", " Line Length for reply quotes presently set to 72 - Define new [number]:"},
      {"<Space>P", " Printer Port is: LPT1: - Define new [1-4 only for LPTx, or COM1-4]:"},
      // After a refusal the question is asked again on a cleared row.
      {"W19<Enter>", " Present LENGTH of lines displayed is 80 - Define new [number]:"},
      {"D7<Enter>", " Enter number of directory listing columns (1, 2, or 3):"},
      {"W8", " Present LENGTH of lines displayed is 80 - Define new [number]: 8"},
  };
  for (const Case& c : cases) {
    SettingsFixture s;
    EXPECT_EQ(s.Shown(c.keys), c.question) << c.keys;
    // The question is shorter than the row, so the last column is checked too: the highlight has
    // to run on past the text.
    EXPECT_TRUE(s.f.Highlighted(25, 1)) << c.keys;
    EXPECT_TRUE(s.f.Highlighted(25, 80)) << c.keys;
  }
}

// A number question: the keys from the page on, the field it sets and what it holds after
// the keys and ESC.
struct NumberCase {
  std::string keys;
  // A pointer to member lets one loop check whichever State field the question sets.
  int State::*field;
  int expected;
  size_t beeps;
};

TEST(SettingsQuestions, TakeNumbersInRangeAndAskAgainForOthers) {
  // Three fields store what was typed in different ways: DisplayWidth as it is, DirColumnsMinusOne
  // less 1, ReplyLineLength less 2, so L62 gives 60. The range is checked on the typed number,
  // after rounding: 19.6 becomes 20 and is taken, while 19 is refused.
  const std::vector<NumberCase> cases = {
      {"W72<Enter>", &State::DisplayWidth, 72, 0},
      {"W20<Enter>", &State::DisplayWidth, 20, 0},
      {"W 80 <Enter>", &State::DisplayWidth, 80, 0},
      {"W19.6<Enter>", &State::DisplayWidth, 20, 0},  // rounded first
      {"W<Enter>", &State::DisplayWidth, 80, 0},
      {"W19<Enter><Enter>", &State::DisplayWidth, 80, 1},
      {"W81<Enter><Enter>", &State::DisplayWidth, 80, 1},
      {"W-72<Enter><Enter>", &State::DisplayWidth, 80, 1},
      {"Wabc<Enter><Enter>", &State::DisplayWidth, 80, 1},
      {"W72x<Enter><Enter>", &State::DisplayWidth, 80, 1},
      {"Wabc<Enter>10<Enter>64<Enter>", &State::DisplayWidth, 64, 2},
      {"W72<Esc><Enter>", &State::DisplayWidth, 80, 0},  // ESC empties the line
      {"D1<Enter>", &State::DirColumnsMinusOne, 0, 0},
      {"d2<Enter>", &State::DirColumnsMinusOne, 1, 0},
      {"D3<Enter>", &State::DirColumnsMinusOne, 2, 0},
      {"D<Enter>", &State::DirColumnsMinusOne, 2, 0},
      {"D0<Enter><Enter>", &State::DirColumnsMinusOne, 2, 1},
      {"D4<Enter>1<Enter>", &State::DirColumnsMinusOne, 0, 1},
      {"Dtwo<Enter><Enter>", &State::DirColumnsMinusOne, 2, 1},
      {"<Space>L62<Enter>", &State::ReplyLineLength, 60, 0},
      {"<Space>l20<Enter>", &State::ReplyLineLength, 18, 0},
      {"<Space>L80<Enter>", &State::ReplyLineLength, 78, 0},
      {"<Space>L<Enter>", &State::ReplyLineLength, 70, 0},
      {"<Space>L19<Enter><Enter>", &State::ReplyLineLength, 70, 1},
      {"<Space>L81<Enter><Enter>", &State::ReplyLineLength, 70, 1},
      {"<Space>Labc<Enter>50<Enter>", &State::ReplyLineLength, 48, 1},
  };
  for (const NumberCase& c : cases) {
    SettingsFixture s;
    s.Run(c.keys + "<Esc>");
    EXPECT_EQ(s.state().*c.field, c.expected) << c.keys;
    EXPECT_EQ(s.Bells(), ErrorBeeps(c.beeps)) << c.keys;
  }
}

TEST(SettingsDisplayWidth, BelowEightyTurnsWrappingOnAndEightyLeavesItAsItWas) {
  struct Case {
    int wrap;
    std::string width;
    int wrapAfter;
  };
  // A width of 72 sets wrapping to 1 whatever it was. An empty answer keeps the width of 80 and
  // leaves wrapping alone, just as typing 80 does.
  const std::vector<Case> cases = {
      {0, "72", 1}, {1, "72", 1}, {0, "80", 0}, {1, "80", 1}, {0, "", 0}, {1, "", 1},
  };
  for (const Case& c : cases) {
    SettingsFixture s;
    s.state().WrapLines = c.wrap;
    s.Run("W" + c.width + "<Enter><Esc>");
    EXPECT_EQ(s.state().WrapLines, c.wrapAfter) << c.wrap << " " << c.width;
  }
}

TEST(SettingsScreenHeight, IsRefusedWhenTheDisplayHasFewerRows) {
  // The console has 25 rows, so 26 is already refused although the same question takes 30 on a
  // taller display. At the lower end 10 is taken and 9 refused. A refusal leaves the height at 25
  // until a later answer is taken, as with 43 and then 20.
  const std::vector<NumberCase> cases = {
      {"V43<Enter><Enter>", &State::ScreenRows, 25, 1},
      {"V26<Enter><Enter>", &State::ScreenRows, 25, 1},
      {"V9<Enter><Enter>", &State::ScreenRows, 25, 1},
      {"V51<Enter><Enter>", &State::ScreenRows, 25, 1},
      {"Vabc<Enter><Enter>", &State::ScreenRows, 25, 1},
      {"V<Enter>", &State::ScreenRows, 25, 0},
      {"V25<Enter>", &State::ScreenRows, 25, 0},
      {"V43<Enter>20<Enter>", &State::ScreenRows, 20, 1},
      {"v10<Enter>", &State::ScreenRows, 10, 0},
  };
  for (const NumberCase& c : cases) {
    SettingsFixture s;
    s.Run(c.keys + "<Esc>");
    EXPECT_EQ(s.state().*c.field, c.expected) << c.keys;
    // TextRows has to follow the height, one less than ScreenRows: 20 rows leave 19 for text.
    EXPECT_EQ(s.state().TextRows(), c.expected - 1) << c.keys;
    EXPECT_EQ(s.Bells(), ErrorBeeps(c.beeps)) << c.keys;
  }
}

TEST(SettingsScreenHeight, ADisplayWithTheRowsTakesTheNewHeightAtOnce) {
  SettingsFixture s(50);
  // Shown works out the bottom row after the run, when ScreenRows is already 30, so it reads row
  // 30 and not row 50.
  EXPECT_EQ(s.Shown("V30<Enter>"), kDisplayPage);  // the page on the new bottom row
  EXPECT_EQ(s.state().ScreenRows, 30);
  EXPECT_EQ(s.state().TextRows(), 29);
  EXPECT_TRUE(s.f.Highlighted(30, 1));

  SettingsFixture leaving(50);
  // On leaving, the new bottom row must be the one that is cleared, highlighted and given the
  // cursor. If the old row 50 were used, the menu would still stand on row 30.
  leaving.Run("V30<Enter><Esc>");
  EXPECT_EQ(leaving.f.Line(30), "");
  EXPECT_TRUE(leaving.f.Highlighted(30, 80));
  EXPECT_EQ(leaving.f.console.CursorRow(), 30);
  EXPECT_TRUE(leaving.Bells().empty());
}

}  // namespace
}  // namespace tolvar
