/*
 * Key scripts open the second settings page with Space and work through its address brackets,
 * reply names, printer port and buffer window. Shown stops where another key is wanted and yields
 * the bottom row, while Run must leave the screen with its whole script used, so a question that
 * takes one key too many or too few fails the test. Values are set and read through the program
 * state, and the beeps count the refused answers. Each case has a fixture of its own and so starts
 * from the defaults.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "settings_fixture.h"

namespace tolvar {
namespace {

using testing::ErrorBeeps;
using testing::SettingsFixture;

TEST(SettingsAddressBrackets, SwitchOnAndOff) {
  SettingsFixture s;
  EXPECT_EQ(s.Shown("<Space>B"),
            " [L]:Rep.Line Length  [T]:Mailer  [B]:<Brackets>:ON   [P]:Printer  [X]:Window");
  EXPECT_EQ(s.state().AddressBrackets, 1);
  SettingsFixture twice;
  twice.Run("<Space>Bb<Esc>");
  EXPECT_EQ(twice.state().AddressBrackets, 0);
}

TEST(SettingsReplyNames, OnlySpaceTakesTheOtherConvention) {
  SettingsFixture s;
  EXPECT_EQ(s.Shown("<Space>T"),
            " Mailout for NETTAMER: - change to NETMAIL:[SPACE] - Ok:[any other key]");
  SettingsFixture netmail;
  netmail.state().NetmailNames = 1;
  EXPECT_EQ(netmail.Shown("<Space>t"),
            " Mailout for NETMAIL: - change to NETTAMER:[SPACE] - Ok:[any other key]");

  struct Case {
    int names;
    std::string key;
    int namesAfter;
  };
  // ENTER and ESC answer the question; they do not leave the screen.
  const std::vector<Case> cases = {
      {0, "<Space>", 1}, {1, "<Space>", 0}, {0, "x", 0},    {0, "<Enter>", 0},
      {0, "<Esc>", 0},   {1, "<Esc>", 1},   {0, "<F1>", 0},
  };
  for (const Case& c : cases) {
    SettingsFixture t;
    t.state().NetmailNames = c.names;
    // The last ESC is for the screen. If an ESC or ENTER under test left the screen too, a key
    // would remain and Run would report it.
    t.Run("<Space>T" + c.key + "<Esc>");
    EXPECT_EQ(t.state().NetmailNames, c.namesAfter) << c.names << " " << c.key;
  }
}

TEST(SettingsPrinterPort, TakesAPortNameOrAsksAgain) {
  struct Case {
    std::string answers;
    std::string port;
    size_t beeps;
  };
  // A bare number becomes an LPT name and a port name is stored in capitals: " 4 " gives LPT4,
  // com3 gives COM3. In the refused cases the second ENTER is an empty answer, which ends the
  // repeated question and keeps the default with its colon.
  const std::vector<Case> cases = {
      {"2<Enter>", "LPT2", 0},
      {" 4 <Enter>", "LPT4", 0},
      {"com3<Enter>", "COM3", 0},
      {"LPT1<Enter>", "LPT1", 0},
      {"<Enter>", "LPT1:", 0},
      {"com9<Enter><Enter>", "LPT1:", 1},
      {"5<Enter><Enter>", "LPT1:", 1},
      {"abc<Enter><Enter>", "LPT1:", 1},
      {"2.5<Enter><Enter>", "LPT1:", 1},
      {"0<Enter><Enter>", "LPT1:", 1},
      {"com9<Enter>5<Enter>Com2<Enter>", "COM2", 2},
  };
  for (const Case& c : cases) {
    SettingsFixture s;
    s.Run("<Space>P" + c.answers + "<Esc>");
    EXPECT_EQ(s.state().PrinterPort, c.port) << c.answers;
    EXPECT_EQ(s.Bells(), ErrorBeeps(c.beeps)) << c.answers;
  }
}

TEST(SettingsPrinterPort, ShowsThePortAgainAfterARefusal) {
  SettingsFixture s;
  // A port other than the default shows that the repeated question names the stored port, not the
  // refused answer.
  s.state().PrinterPort = "COM2";
  EXPECT_EQ(s.Shown("<Space>Pcom9<Enter>"),
            " Printer Port is: COM2 - Define new [1-4 only for LPTx, or COM1-4]:");
}

// Rows and columns are shown smaller than stored: the height 19 less 4 gives 15, the width 40 less
// 2 gives 38. The left position is shown as it is.
const std::string kDefaultWindow =
    " BufferWindow: -Rows: 15  -Colums: 38  -LeftPos: 14  Change:[any key]  ok:[ESC]";

TEST(SettingsBufferWindow, ShowsTheWindowAndEachQuestionWithTheValueInForce) {
  struct Case {
    std::string keys;
    std::string row;
  };
  const std::vector<Case> cases = {
      {"", kDefaultWindow},
      {"a", " [now:  15 ] Enter Number of ROWS in BufferFile Window (range is 10 to 19):"},
      // Between the questions the values are shown again and any key goes on.
      {"a20<Enter>",
       " BufferWindow: -Rows: 20  -Colums: 38  -LeftPos: 14  Change:[any key]  ok:[ESC]"},
      {"a20<Enter><Esc>",
       " [now:  38 ] Enter Column WIDTH in BufferFile Window (range is 10 to 38):"},
      {"a<Enter>x12<Enter><Enter>",
       " [now:  14 ] Enter leftmost Position of BufferFile Window (range 1 to 41):"},
      {"a9<Enter>", " [now:  15 ] Enter Number of ROWS in BufferFile Window (range is 10 to 19):"},
      // After the last question only ESC or ENTER end the editor.
      {"a<Enter>a<Enter>a<Enter>z", kDefaultWindow},
      {"a<Enter>a<Enter>a<Enter>z<Space>", kDefaultWindow},
  };
  for (const Case& c : cases) {
    SettingsFixture s;
    EXPECT_EQ(s.Shown("<Space>X" + c.keys), c.row) << c.keys;
  }
}

TEST(SettingsBufferWindow, SetsTheGeometryWhenTheEditorEnds) {
  struct Case {
    std::string keys;  // after X, up to the end of the editor
    int height;
    int width;
    int left;
    size_t beeps;
  };
  // Typed sizes are stored with 4 added to the rows and 2 to the columns, so 20 and 38 become 24
  // and 40. A left position of 41 plus that width makes 81, and 80 - 40 = 40 is stored instead,
  // with one beep. With the width 12 the same 41 stays.
  const std::vector<Case> cases = {
      {"<Esc>", 19, 40, 14, 0},
      {"<Enter>", 19, 40, 14, 0},
      // 38 columns from column 41 would reach beyond column 80.
      {"a20<Enter>a38<Enter>a41<Enter><Esc>", 24, 40, 40, 1},
      {"a10<Enter>a10<Enter>a41<Enter><Enter>", 14, 12, 41, 0},
      {"a<Enter>a0<Enter>a<Enter><Esc>", 19, 40, 14, 0},  // empty or 0 keeps a value
      {"a<Enter>a<Enter>a<Enter>zz<Esc>", 19, 40, 14, 0},
      {"a9<Enter>21<Enter>abc<Enter>12<Enter>a<Enter>a<Enter><Esc>", 16, 40, 14, 3},
      {"a<Enter>a9<Enter>39<Enter>30<Enter>a42<Enter>1<Enter><Esc>", 19, 32, 1, 3},
  };
  for (const Case& c : cases) {
    SettingsFixture s;
    // The output page on the row shows that the last key ended the editor and not the whole
    // screen.
    EXPECT_EQ(s.Shown("<Space>X" + c.keys),
              " [L]:Rep.Line Length  [T]:Mailer  [B]:<Brackets>:OFF  [P]:Printer  [X]:Window")
        << c.keys;
    EXPECT_EQ(s.state().BufferWindowHeight, c.height) << c.keys;
    EXPECT_EQ(s.state().BufferWindowWidth, c.width) << c.keys;
    EXPECT_EQ(s.state().BufferWindowLeft, c.left) << c.keys;
    EXPECT_EQ(s.Bells(), ErrorBeeps(c.beeps)) << c.keys;
  }
}

TEST(SettingsBufferWindow, AKeptLeftPositionIsCorrectedToo) {
  SettingsFixture s;
  // The question itself would refuse 60, but empty answers keep it, so the correction has to come
  // when the editor ends: 80 - 40 = 40.
  s.state().BufferWindowLeft = 60;
  s.Run("<Space>Xa<Enter>a<Enter>a<Enter><Esc><Esc>");
  EXPECT_EQ(s.state().BufferWindowLeft, 40);
  EXPECT_EQ(s.Bells(), ErrorBeeps(1));
}

}  // namespace
}  // namespace tolvar
