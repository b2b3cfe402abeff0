// The viewer's tools in a real terminal: the key help, the search, and a new screen height
// from the settings screen, taken at once or refused when the terminal has fewer rows.
#include <gtest/gtest.h>

#include <string>

#include "e2e/harness/key_bytes.h"
#include "e2e/harness/pty_session.h"
#include "support/scratch_directory.h"

namespace tolvar::e2e {
namespace {

// Builds a mail file of count items, each made of three header lines, a blank line, its numbered
// body lines and a line with a lone dot that ends it. Every body line names its item and its own
// number, so a row read from the screen tells exactly which line it is.
std::string Mails(int count, int lines) {
  std::string text;
  for (int n = 1; n <= count; ++n) {
    text += "From: writer" + std::to_string(n) + "@example.org\r\nSubject: note " +
            std::to_string(n) + "\r\nDate: 9 Dec 2026\r\n\r\n";
    for (int i = 1; i <= lines; ++i)
      text += "note " + std::to_string(n) + " line " + std::to_string(i) + "\r\n";
    text += ".\r\n";
  }
  return text;
}

class ViewerTools : public ::testing::Test {
 protected:
  ViewerTools() { dir.WriteFile("NEWS.TXT", Mails(2, 60)); }
  // The rows are the height of the terminal itself, not a height chosen in the program's settings.
  SessionOptions Options(int rows = 25) const {
    SessionOptions options;
    options.args = {dir.Path("NEWS.TXT")};
    options.rows = rows;
    options.workingDirectory = dir.Root();
    options.environment = {{"TOLVAR_DRIVE_C", dir.Root()}};
    return options;
  }
  // Returns void because the ASSERT macros leave the function with a plain return. The wait for
  // the status line makes sure the item is open before a test sends its first key.
  void OpenFirstItem(PtySession& session) {
    ASSERT_TRUE(session.WaitForText(" Format: Mail/News (Folder)")) << session.ScreenText();
    session.Send("\r");
    ASSERT_TRUE(session.WaitForText(" Msg.# 1  of 2")) << session.ScreenText();
  }
  tolvar::testing::ScratchDirectory dir;
};

TEST_F(ViewerTools, KeyHelpTurnsItsPagesAndHandsBackAKey) {
  PtySession session(Options());
  OpenFirstItem(session);
  session.Send(" ");
  ASSERT_TRUE(session.WaitForRow(
      25, " [F1]:MarkTop [F2]:MarkEnd [F3]:Clear [^F3]:Xcode [F4]:Copy [F7]:Find [F9]:Prnt"))
      << session.ScreenText();
  // Sent only once the first help page has been seen, so the wait that follows is for the second
  // page.
  session.Send(" ");
  ASSERT_TRUE(session.WaitForText("[F8]:Setup")) << session.ScreenText();
  session.Send(kF7);  // taken from the help line, carried out by the viewer
  ASSERT_TRUE(session.WaitForRow(25, " Enter search string:")) << session.ScreenText();
}

TEST_F(ViewerTools, SearchFindsALineFurtherDown) {
  PtySession session(Options());
  OpenFirstItem(session);
  session.Send(kF7);
  ASSERT_TRUE(session.WaitForText("Enter search string:")) << session.ScreenText();
  session.Send("line 50\r");
  ASSERT_TRUE(session.WaitForText("...search:[ENTER]")) << session.ScreenText();
  session.Send("\r");
  ASSERT_TRUE(session.WaitUntil([](const PtySession& s) {
    for (int row = 1; row < 25; ++row)
      if (s.RowText(row) == "note 1 line 50") return true;
    return false;
  })) << session.ScreenText();
}

TEST_F(ViewerTools, ANewScreenHeightIsTakenAtOnce) {
  PtySession session(Options(40));
  OpenFirstItem(session);
  session.Send(kF8);
  ASSERT_TRUE(session.WaitForText("[F8]:Settings")) << session.ScreenText();
  session.Send(kF8);
  ASSERT_TRUE(session.WaitForText("[V]:Disp.HEIGHT")) << session.ScreenText();
  session.Send("v30\r\033\r");
  ASSERT_TRUE(session.WaitUntil([](const PtySession& s) {
    return s.RowText(30).starts_with(" Msg.# 1  of 2");
  })) << session.ScreenText();
  EXPECT_EQ(session.RowText(29), "note 1 line 25");
  EXPECT_EQ(session.RowText(31), "");
}

TEST_F(ViewerTools, AScreenHeightTheTerminalCannotShowIsRefused) {
  PtySession session(Options(25));
  OpenFirstItem(session);
  session.Send(kF8);
  ASSERT_TRUE(session.WaitForText("[F8]:Settings")) << session.ScreenText();
  session.Send(kF8);
  ASSERT_TRUE(session.WaitForText("[V]:Disp.HEIGHT")) << session.ScreenText();
  session.Send("v43\r");
  ASSERT_TRUE(session.WaitUntil([](const PtySession& s) {
    return s.RowText(25).starts_with(" This terminal shows only 25 rows ! - Define new");
  })) << session.ScreenText();
  // Asked again, with the rows the terminal has.
  EXPECT_TRUE(session.RowText(25).starts_with(" This terminal shows only 25 rows ! - Define new"))
      << session.ScreenText();
  session.Send("\r\033\r");
  ASSERT_TRUE(session.WaitUntil([](const PtySession& s) {
    return s.RowText(25).starts_with(" Msg.# 1  of 2");
  })) << session.ScreenText();
}

}  // namespace
}  // namespace tolvar::e2e
