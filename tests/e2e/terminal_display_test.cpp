// What the terminal shows of the program: colours, the hand-back of the terminal at the end,
// refusals at start, repainting after a resize, and terminals that lack a capability.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "e2e/harness/pty_session.h"
#include "e2e/harness/term_names.h"
#include "platform/shell.h"
#include "support/scratch_directory.h"

namespace tolvar::e2e {
namespace {

// Runs the program's key check, a screen that echoes each key with its code, under several
// terminal types and sizes, and looks at what reaches the terminal. It serves as a small,
// predictable screen: a title on row 1, a highlighted bar on row 2, and the latest key on the
// bottom row. Tests wait for a known text or cell before they read others, and before they resize.
// Where a start is refused, they wait for the exit instead and search the raw output, the screen
// or both.
SessionOptions KeyCheckOptions(const std::string& term, int rows = 25, int columns = 80) {
  SessionOptions options;
  options.args = {"--show-keys"};
  options.term = term;
  options.rows = rows;
  options.columns = columns;
  return options;
}

class ColoursOf : public ::testing::TestWithParam<const char*> {};

TEST_P(ColoursOf, TitleIsNormalAndTheBarHighlighted) {
  PtySession session(KeyCheckOptions(GetParam()));
  ASSERT_TRUE(session.WaitForText("key check")) << session.ScreenText();
  // Row 12's last cell is the last one looked at.
  ASSERT_TRUE(session.WaitUntil([](const PtySession& s) {
    return s.Cell(12, 80).DosBackground() == 7;
  })) << session.ScreenText();
  EXPECT_EQ(session.RowText(1), " TOLVAR v4.00 - key check");
  EXPECT_EQ(session.RowText(2), " Press keys to see how TOLVAR reads them - ESC twice leaves");
  for (int column : {1, 2, 80}) {
    ScreenCell title = session.Cell(1, column);
    EXPECT_EQ(title.DosForeground(), 0) << column;
    EXPECT_EQ(title.DosBackground(), 7) << column;
    // The light background must come from a colour; reverse video is the way out for terminals
    // without colours, tested below.
    EXPECT_FALSE(title.reverse);
    ScreenCell bar = session.Cell(2, column);
    EXPECT_EQ(bar.DosForeground(), 7) << column;
    EXPECT_EQ(bar.DosBackground(), 0) << column;
    EXPECT_EQ(session.Cell(12, column).DosBackground(), 7) << column;
  }
  EXPECT_FALSE(session.CursorVisible());
}

INSTANTIATE_TEST_SUITE_P(Terms, ColoursOf, ::testing::Values("xterm-256color", "xterm"),
                         TermTestName);

// The vt100 has no colours, so the dark-on-light title and body are told from the light-on-dark
// bar by the reverse attribute alone.
TEST(Monochrome, LightBackgroundsAreShownInReverseVideo) {
  PtySession session(KeyCheckOptions("vt100"));
  ASSERT_TRUE(session.WaitForText("key check")) << session.ScreenText();
  ASSERT_TRUE(session.WaitUntil([](const PtySession& s) { return s.Cell(12, 40).reverse; }))
      << session.ScreenText();
  ScreenCell title = session.Cell(1, 2);
  EXPECT_EQ(title.text, "T");
  EXPECT_TRUE(title.reverse);
  // A colour of -1 means that none was set for the cell, so the reversal isn't mixed with colours.
  EXPECT_EQ(title.fg, -1);
  EXPECT_FALSE(session.Cell(2, 2).reverse);
  EXPECT_TRUE(session.Cell(12, 40).reverse);
}

class LeavingIn : public ::testing::TestWithParam<const char*> {};

TEST_P(LeavingIn, EscapeTwiceEndsWithStatusZeroAndTheTerminalRestored) {
  PtySession session(KeyCheckOptions(GetParam()));
  ASSERT_TRUE(session.WaitForText("key check")) << session.ScreenText();
  // vt100 has no alternate screen: its last screen stays in view.
  const bool alternate = session.AlternateScreen();
  EXPECT_EQ(alternate, std::string(GetParam()) != "vt100");
  session.Send("\033");
  // The first ESC is echoed like other keys, with its code 27. Waiting for that echo makes the
  // second ESC arrive on its own, which the next test deliberately avoids.
  ASSERT_TRUE(session.WaitForRow(25, " Esc  27")) << session.ScreenText();
  session.Send("\033");
  EXPECT_EQ(session.WaitExit(), 0);
  EXPECT_FALSE(session.AlternateScreen());
  EXPECT_TRUE(session.CursorVisible());
  // Leaving the alternate screen brings back what was there before the program, so its text must
  // be gone. On a vt100 there is nothing to go back to.
  if (alternate) {
    EXPECT_FALSE(session.Contains("key check"));
  }
}

TEST_P(LeavingIn, TwoEscapesArrivingTogetherLeaveToo) {
  PtySession session(KeyCheckOptions(GetParam()));
  ASSERT_TRUE(session.WaitForText("key check")) << session.ScreenText();
  // Sent in one write, the two bytes could be taken for the start of a key sequence, since
  // function keys begin with ESC too. They must still count as two presses.
  session.Send("\033\033");
  EXPECT_EQ(session.WaitExit(), 0) << session.ScreenText();
}

INSTANTIATE_TEST_SUITE_P(Terms, LeavingIn, ::testing::Values("xterm-256color", "xterm", "vt100"),
                         TermTestName);

TEST(HangUp, EndsTheProgram) {
  PtySession session(KeyCheckOptions("xterm-256color"));
  ASSERT_TRUE(session.WaitForText("key check")) << session.ScreenText();
  session.HangUp();
  // Which status the program ends with is left open; what matters is that one arrives, so that it
  // doesn't live on without its terminal.
  EXPECT_NE(session.WaitExit(), std::nullopt);
}

TEST(StartRefusal, ANarrowTerminalIsRefusedAndLeftAsItWas) {
  PtySession session(KeyCheckOptions("xterm-256color", 25, 60));
  EXPECT_EQ(session.WaitExit(), 1);
  // The phrase is 59 characters long, so on a 60-column screen more than one character before it
  // would break it across two rows. The raw output holds it in one piece.
  EXPECT_NE(session.Output().find("needs a terminal at least 80 columns wide; this one has 60."),
            std::string::npos)
      << session.Output();
  EXPECT_FALSE(session.AlternateScreen());
  EXPECT_TRUE(session.CursorVisible());
}

// Fewer than 10 rows would put the bottom row, and the status line on it, off the screen.
TEST(StartRefusal, AShortTerminalIsRefusedAndLeftAsItWas) {
  PtySession session(KeyCheckOptions("xterm-256color", 9, 80));
  EXPECT_EQ(session.WaitExit(), 1);
  EXPECT_NE(session.Output().find("needs a terminal at least 10 rows high; this one has 9."),
            std::string::npos)
      << session.Output();
  EXPECT_FALSE(session.AlternateScreen());
  EXPECT_TRUE(session.CursorVisible());
  // Ten rows is the smallest height accepted, so 9 and 10 test the limit from both sides.
  PtySession ten(KeyCheckOptions("xterm-256color", 10, 80));
  EXPECT_TRUE(ten.WaitForText("key check")) << ten.ScreenText();
}

TEST(StartRefusal, AnUnknownTerminalTypeIsReportedWithoutTouchingTheTerminal) {
  PtySession session(KeyCheckOptions("no-such-terminal"));
  EXPECT_EQ(session.WaitExit(), 1);
  EXPECT_TRUE(session.Contains("Unknown terminal type \"no-such-terminal\"")) << session.Output();
  // Not a single escape byte may be sent, since nothing is known about what this terminal would
  // make of it.
  EXPECT_EQ(session.Output().find('\033'), std::string::npos) << session.Output();
}

TEST(Resize, TheScreenIsRepaintedAndTheNextDrawingUsesTheNewSize) {
  PtySession session(KeyCheckOptions("xterm-256color"));
  ASSERT_TRUE(session.WaitForText("key check")) << session.ScreenText();
  session.Send("a");
  ASSERT_TRUE(session.WaitForRow(25, " a  97")) << session.ScreenText();

  // Curses sees a resize at once only while the program waits for a key.
  ASSERT_TRUE(session.WaitForKeyRead()) << session.ScreenText();
  // Wiping the display from the session's side leaves the program unaware, so the text can come
  // back only if the resize makes it repaint everything. The assertion that follows proves that
  // the wipe took effect.
  session.EraseDisplay();
  ASSERT_FALSE(session.Contains("key check"));
  session.Resize(30, 90);
  ASSERT_TRUE(session.WaitForText("key check")) << session.ScreenText();
  // The key row is still on row 25 of the 30: the resize alone repaints the old layout, and the
  // new height counts from the next drawing on.
  ASSERT_TRUE(session.WaitForRow(25, " a  97")) << session.ScreenText();
  EXPECT_EQ(session.RowText(25), " a  97") << session.ScreenText();

  ASSERT_TRUE(session.WaitForKeyRead()) << session.ScreenText();
  session.EraseDisplay();
  session.Resize(20, 80);
  ASSERT_TRUE(session.WaitForText("key check")) << session.ScreenText();
  session.Send("b");
  // The next key is drawn for 20 rows: its line lands on the new bottom row, and the earlier "a"
  // is one row above it on 19.
  ASSERT_TRUE(session.WaitForRow(20, " b  98")) << session.ScreenText();
  EXPECT_EQ(session.RowText(19), " a  97");
  EXPECT_EQ(session.RowText(1), " TOLVAR v4.00 - key check");
  EXPECT_EQ(session.Cell(20, 2).DosBackground(), 0);
}

// Terminal types made from xterm's, each without something the screen is drawn with.
class TerminalWithout : public ::testing::Test {
 protected:
  // Builds a private terminfo database with tic. In its source "name@" cancels a capability, and
  // it must stand before "use=", or the value inherited there would win. The third entry cancels
  // sgr as well as sgr0, because sgr can also switch attributes off.
  TerminalWithout() {
    dir.WriteFile("entries",
                  "tolvar-nocup|without cursor addressing, cup@, use=xterm-256color,\n"
                  "tolvar-nocolour|without colour strings, setaf@, setab@, use=xterm-256color,\n"
                  "tolvar-nosgr0|without attributes off, sgr0@, sgr@, use=xterm,\n");
    const std::string tic = "tic -x -o " + QuoteForShell(dir.Path("terminfo")) + " " +
                            QuoteForShell(dir.Path("entries")) + " 2>&1";
    // A fatal assertion can't be used in a constructor, so the result is kept and each test
    // asserts it first. A failing tic is then reported as such and not as an unknown terminal.
    compiled = std::system(tic.c_str()) == 0;
  }
  SessionOptions Options(const char* term, std::vector<std::string> args = {}) const {
    SessionOptions options;
    options.args = std::move(args);
    options.term = term;
    options.workingDirectory = dir.Root();
    // Curses looks in the TERMINFO directory first, which is how it finds entries that the
    // system's own database lacks.
    options.environment = {{"TERMINFO", dir.Path("terminfo")}, {"TOLVAR_DRIVE_C", dir.Root()}};
    return options;
  }
  tolvar::testing::ScratchDirectory dir;
  bool compiled = false;
};

TEST_F(TerminalWithout, CursorAddressingIsRefusedAndLeftAsItWas) {
  ASSERT_TRUE(compiled);
  PtySession session(Options("tolvar-nocup", {"--show-keys"}));
  EXPECT_EQ(session.WaitExit(), 1);
  EXPECT_TRUE(session.Contains("The terminal \"tolvar-nocup\" cannot place its cursor (TERM)."))
      << session.Output();
  // The refusal must come before any drawing starts, so no escape byte is sent.
  EXPECT_EQ(session.Output().find('\033'), std::string::npos) << session.Output();
}

// The entry still inherits the number of colours from xterm-256color, so a check of that number
// alone would wrongly expect colours. The display has to match the vt100's.
TEST_F(TerminalWithout, ColourStringsShowsLightBackgroundsInReverse) {
  ASSERT_TRUE(compiled);
  PtySession session(Options("tolvar-nocolour", {"--show-keys"}));
  ASSERT_TRUE(session.WaitForText("key check")) << session.ScreenText();
  ASSERT_TRUE(session.WaitUntil([](const PtySession& s) { return s.Cell(12, 40).reverse; }))
      << session.ScreenText();
  EXPECT_TRUE(session.Cell(1, 2).reverse);
  EXPECT_EQ(session.Cell(1, 2).fg, -1);
  EXPECT_EQ(session.Cell(1, 2).bg, -1);
  EXPECT_FALSE(session.Cell(2, 2).reverse);
  EXPECT_TRUE(session.Cell(12, 40).reverse);
}

// Attributes that could not be switched off again are not used; the colours still are.
TEST_F(TerminalWithout, AttributesOffShowsColoursAndNoAttribute) {
  ASSERT_TRUE(compiled);
  PtySession session(Options("tolvar-nosgr0", {"--show-keys"}));
  ASSERT_TRUE(session.WaitForText("key check")) << session.ScreenText();
  session.Send("a");
  // The key's row comes after the whole first screen.
  ASSERT_TRUE(session.WaitForRow(25, " a  97")) << session.ScreenText();
  EXPECT_EQ(session.RowText(1), " TOLVAR v4.00 - key check");
  struct Case {
    int row, fg, bg;
  };
  // Rows 1 and 12 are title and body, 0 on 7; rows 2 and 25 are the bar and the key row, 7 on 0.
  for (const Case& c : {Case{1, 0, 7}, Case{2, 7, 0}, Case{12, 0, 7}, Case{25, 7, 0}}) {
    const ScreenCell cell = session.Cell(c.row, 2);
    EXPECT_EQ(cell.DosForeground(), c.fg) << c.row;
    EXPECT_EQ(cell.DosBackground(), c.bg) << c.row;
    // Bold or reverse, once on, would spill over into all later text, as this terminal has no way
    // to end it.
    EXPECT_FALSE(cell.bold) << c.row;
    EXPECT_FALSE(cell.reverse) << c.row;
  }
}

}  // namespace
}  // namespace tolvar::e2e
