// What the terminal is sent of the program's screen: after a page only the cells that
// changed, nothing when nothing did, colours that change alone, the cursor where a prompt
// leaves it, and the whole screen again after an outside program had the terminal.
#include <gtest/gtest.h>

#include <cstdio>
#include <regex>
#include <string>

#include "e2e/harness/key_bytes.h"
#include "e2e/harness/pty_session.h"
#include "e2e/harness/term_names.h"
#include "support/fake_programs.h"
#include "support/scratch_directory.h"

namespace tolvar::e2e {
namespace {

// "line 001 and the same words after it": on a page further down only the number differs.
std::string NumberedLine(int number) {
  char line[64];
  std::snprintf(line, sizeof line, "line %03d and the same words after it", number);
  return line;
}

std::string NumberedItem() {
  std::string text = "From: writer@example.org\r\nSubject: pages\r\nDate: 9 Dec 2026\r\n\r\n";
  for (int i = 1; i <= 100; ++i) text += NumberedLine(i) + "\r\n";
  return text + ".\r\n";
}

bool SameLook(const ScreenCell& a, const ScreenCell& b) {
  return a.DosForeground() == b.DosForeground() && a.DosBackground() == b.DosBackground() &&
         a.reverse == b.reverse;
}

class Painting : public ::testing::TestWithParam<const char*> {
 protected:
  Painting() { dir.WriteFile("NEWS.TXT", NumberedItem()); }
  SessionOptions Options(std::vector<std::string> args = {"NEWS.TXT"}) const {
    SessionOptions options;
    options.args = std::move(args);
    options.term = GetParam();
    options.workingDirectory = dir.Root();
    options.environment = {{"TOLVAR_DRIVE_C", dir.Root()}};
    return options;
  }
  // The item's first page, all of it sent. What a key sends ends only where the program asks
  // for the next one, so every look at it here waits for that.
  static void OpenItem(PtySession& session) {
    ASSERT_TRUE(session.WaitForText(" Format: Mail/News (Folder)")) << session.ScreenText();
    session.Send("\r");
    ASSERT_TRUE(session.WaitForRow(5, NumberedLine(1))) << session.ScreenText();
    ASSERT_TRUE(session.WaitForKeyRead()) << session.ScreenText();
  }
  tolvar::testing::ScratchDirectory dir;
};

// The terminal's screen is blanked behind the program's back before the second page: what
// shows afterwards is exactly what was sent.
TEST_P(Painting, APageSendsOnlyTheCellsThatChanged) {
  PtySession session(Options());
  OpenItem(session);
  session.Send(kPgDn);
  ASSERT_TRUE(session.WaitForRow(1, NumberedLine(21))) << session.ScreenText();
  ASSERT_TRUE(session.WaitForKeyRead()) << session.ScreenText();
  const ScreenCell digit = session.Cell(1, 7);
  ASSERT_FALSE(session.RowText(25).empty());

  session.EraseDisplay();
  session.Send(kPgDn);
  // Rows 1-24 go from lines 21-44 to lines 45-68: the two last digits of each changed.
  ASSERT_TRUE(session.WaitForRow(24, "      68")) << session.ScreenText();
  ASSERT_TRUE(session.WaitForKeyRead()) << session.ScreenText();
  for (int row = 1; row <= 24; ++row) {
    EXPECT_EQ(session.RowText(row), "      " + std::to_string(44 + row)) << row;
    EXPECT_TRUE(SameLook(session.Cell(row, 8), digit)) << row;
  }
  EXPECT_EQ(session.RowText(25), "") << "the status line did not change";
}

// PgUp on the first page draws it again unchanged: a PgDn after it sends what it sends alone,
// but for colours the terminal's pen may need first.
TEST_P(Painting, AScreenDrawnAgainUnchangedSendsNothing) {
  PtySession session(Options());
  OpenItem(session);
  const size_t start = session.Output().size();
  session.Send(kPgUp);
  session.Send(kPgDn);
  ASSERT_TRUE(session.WaitForRow(1, NumberedLine(21))) << session.ScreenText();
  ASSERT_TRUE(session.WaitForKeyRead()) << session.ScreenText();
  const std::string afterUnchanged = session.Output().substr(start);

  session.Send(kPgUp);
  ASSERT_TRUE(session.WaitForRow(5, NumberedLine(1))) << session.ScreenText();
  ASSERT_TRUE(session.WaitForKeyRead()) << session.ScreenText();
  const size_t again = session.Output().size();
  session.Send(kPgDn);
  ASSERT_TRUE(session.WaitForRow(1, NumberedLine(21))) << session.ScreenText();
  ASSERT_TRUE(session.WaitForKeyRead()) << session.ScreenText();
  const std::string alone = session.Output().substr(again);
  ASSERT_TRUE(afterUnchanged.ends_with(alone)) << afterUnchanged;
  const std::string before = afterUnchanged.substr(0, afterUnchanged.size() - alone.size());
  EXPECT_TRUE(std::regex_match(before, std::regex("(\x1B\\[[0-9;]*m)*"))) << before;
}

// The browser's bar moves down: two rows keep their text and swap their colours.
TEST_P(Painting, ColoursThatChangeAloneAreShown) {
  dir.WriteFile("A.TXT", "a\r\n");
  dir.WriteFile("B.TXT", "b\r\n");
  PtySession session(Options({}));
  ASSERT_TRUE(session.WaitForText(" Source: C:\\*.*")) << session.ScreenText();
  session.Send("\r");
  ASSERT_TRUE(session.WaitForRow(3, " Directory: C:\\")) << session.ScreenText();
  ASSERT_TRUE(session.WaitForKeyRead()) << session.ScreenText();
  int barRow = 0;
  for (int row = 4; row <= 24 && barRow == 0; ++row)
    if (session.RowText(row).starts_with("A   ")) barRow = row;
  ASSERT_NE(barRow, 0) << session.ScreenText();
  const std::string textA = session.Row(barRow), textB = session.Row(barRow + 1);
  const ScreenCell bar = session.Cell(barRow, 2), plain = session.Cell(barRow + 1, 2);
  ASSERT_FALSE(SameLook(bar, plain)) << "the bar is not highlighted";
  // Walk the bar onto B.TXT.
  session.Send(kDown);
  ASSERT_TRUE(session.WaitUntil([&](const PtySession& s) {
    return SameLook(s.Cell(barRow + 1, 2), bar);
  })) << session.ScreenText();
  ASSERT_TRUE(session.WaitForKeyRead()) << session.ScreenText();
  EXPECT_EQ(session.Row(barRow), textA);
  EXPECT_EQ(session.Row(barRow + 1), textB);
  for (int column : {1, 2, 12}) {
    EXPECT_TRUE(SameLook(session.Cell(barRow, column), plain)) << column;
    EXPECT_EQ(session.Cell(barRow, column).bold, plain.bold) << column;
    EXPECT_TRUE(SameLook(session.Cell(barRow + 1, column), bar)) << column;
  }
}

TEST_P(Painting, ThePromptHasTheCursorAfterWhatIsTyped) {
  PtySession session(Options());
  OpenItem(session);
  session.Send(kF7);
  ASSERT_TRUE(session.WaitForRow(25, " Enter search string:")) << session.ScreenText();
  session.Send("wor");
  ASSERT_TRUE(session.WaitForRow(25, " Enter search string: wor")) << session.ScreenText();
  ASSERT_TRUE(session.WaitForKeyRead()) << session.ScreenText();
  EXPECT_EQ(session.CursorRow(), 25);
  EXPECT_EQ(session.CursorColumn(), 26);
  EXPECT_TRUE(session.CursorVisible());
}

// The shell writes over the whole screen in colour; afterwards every cell is the program's
// again, and at the end the shell's output is where the program found it.
TEST_P(Painting, AfterAnOutsideProgramTheWholeScreenIsPaintedAgain) {
  std::string fill =
      "printf '\\033[41;1m'; i=0; while [ $i -lt 30 ]; do "
      "echo 'the shell wrote all over the screen'; i=$((i+1)); done; "
      "read line";
  tolvar::testing::WriteScript(dir.Path("myshell"), fill);
  SessionOptions options = Options();
  options.environment.push_back({"SHELL", dir.Path("myshell")});
  PtySession session(options);
  OpenItem(session);
  const std::string before = session.ScreenText(), statusLine = session.RowText(25);
  const ScreenCell text = session.Cell(5, 1), status = session.Cell(25, 2);
  session.Send(kCtrlF1);
  ASSERT_TRUE(session.WaitForText("the shell wrote all over")) << session.ScreenText();
  session.Send("\r");
  // The status line is the last row the repaint sends.
  ASSERT_TRUE(session.WaitForRow(25, statusLine)) << session.ScreenText();
  EXPECT_EQ(session.ScreenText(), before);
  for (int row : {1, 5, 12, 24})
    for (int column : {1, 40, 80}) EXPECT_TRUE(SameLook(session.Cell(row, column), text));
  EXPECT_TRUE(SameLook(session.Cell(25, 2), status));
  EXPECT_FALSE(session.Cell(5, 1).bold);
  // Left, the program leaves the cursor after the shell's last line.
  session.Send("\033");
  ASSERT_TRUE(session.WaitForRow(3, " Directory: C:\\")) << session.ScreenText();
  session.Send("\033\033");
  EXPECT_EQ(session.WaitExit(), 0);
  EXPECT_EQ(session.CursorRow(), 25);
  EXPECT_EQ(session.CursorColumn(), 1);
}

// Made narrower than 80 columns, the terminal shows the left part of every row, none of
// them wrapped onto the next; made wide again, all of it.
TEST_P(Painting, ANarrowTerminalShowsWhatFits) {
  PtySession session(Options());
  OpenItem(session);
  const std::string before = session.ScreenText(), status = session.Row(25);
  ASSERT_TRUE(session.ResizeAndWaitForRepaint(25, 60)) << session.ScreenText();
  session.Send(kPgDn);
  ASSERT_TRUE(session.WaitForRow(1, NumberedLine(21))) << session.ScreenText();
  ASSERT_TRUE(session.WaitForKeyRead()) << session.ScreenText();
  for (int row = 1; row <= 24; ++row) EXPECT_EQ(session.RowText(row), NumberedLine(20 + row));
  EXPECT_EQ(session.Row(25), status.substr(0, 60));
  session.Send(kPgUp);
  ASSERT_TRUE(session.WaitForRow(5, NumberedLine(1))) << session.ScreenText();
  ASSERT_TRUE(session.ResizeAndWaitForRepaint(25, 80)) << session.ScreenText();
  ASSERT_TRUE(session.WaitForRow(25, status.substr(0, status.find_last_not_of(' ') + 1)))
      << session.ScreenText();
  EXPECT_EQ(session.ScreenText(), before);
}

INSTANTIATE_TEST_SUITE_P(Terms, Painting, ::testing::Values("xterm-256color", "xterm", "vt100"),
                         TermTestName);

}  // namespace
}  // namespace tolvar::e2e
