// A Mailfile read in a real terminal: opened from the command line, items marked, left, and
// opened again from its index with the marks kept.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "e2e/harness/key_bytes.h"
#include "e2e/harness/pty_session.h"
#include "e2e/harness/term_names.h"
#include "mailfile/index_format.h"
#include "support/scratch_directory.h"

namespace tolvar::e2e {
namespace {

// Mailfiles of generated mails are opened from the command line and read in a pseudo-terminal,
// with the screen and the files left behind both checked. The fixture supplies the scratch
// directory and the basic options; tests that need more environment variables add them to their
// copy before the session starts. One test follows marks from key to index file and through a
// second session, one hands the terminal to a shell and back, and one shows an item too large for
// the memory it is allowed.
std::string Mails(int count) {
  std::string text;
  for (int n = 1; n <= count; ++n) {
    text += "From: writer" + std::to_string(n) + "@example.org\r\nTo: me@example.org\r\n" +
            "Subject: note " + std::to_string(n) + "\r\nDate: 9 Dec 2026\r\n\r\nHello,\r\n\r\n" +
            "text of note " + std::to_string(n) + "\r\n.\r\n";
  }
  return text;
}

class MailfileInTerminal : public ::testing::TestWithParam<const char*> {
 protected:
  SessionOptions Options() const {
    SessionOptions options;
    options.args = {dir.Path("NEWS.TXT")};
    options.term = GetParam();
    options.workingDirectory = dir.Root();
    options.environment = {{"TOLVAR_DRIVE_C", dir.Root()}};
    return options;
  }
  tolvar::testing::ScratchDirectory dir;
};

TEST_P(MailfileInTerminal, MarksSurviveLeavingAndReopening) {
  dir.WriteFile("NEWS.TXT", Mails(3));
  {
    // The block ends the first session before the index is read and before the second session
    // opens the same files.
    PtySession session(Options());
    ASSERT_TRUE(session.WaitForText(" Format: Mail/News (Folder)")) << session.ScreenText();
    session.Send("\r");
    ASSERT_TRUE(session.WaitForText(" Msg.# 1  of 3  Type: News/Mail  File: C:\\NEWS.TXT"))
        << session.ScreenText();
    EXPECT_EQ(session.RowText(2), "From:       writer1@example.org");
    EXPECT_EQ(session.Cell(25, 2).DosBackground(), 0);  // the status line is highlighted
    // Del marks item 1 and Ins marks item 2, while item 3 stays unmarked, so the index ends up
    // with all three codes checked below.
    session.Send(kDel);
    session.Send(kRight);
    ASSERT_TRUE(session.WaitForText(" Msg.# 2  of 3")) << session.ScreenText();
    EXPECT_EQ(session.RowText(8), "text of note 2");
    session.Send(kIns);
    session.Send("\033");
    ASSERT_TRUE(session.WaitForRow(3, " Directory: C:\\")) << session.ScreenText();
    session.Send("\033");
    ASSERT_TRUE(session.WaitForText("[ESC] to exit Tolvar"));
    session.Send("\033");
    EXPECT_EQ(session.WaitExit(), 0);
  }
  const std::string index = dir.ReadFile("NEWS.T_X");
  // The length is asserted, not just expected, because substr throws when its offset lies beyond
  // the end of the string.
  ASSERT_EQ(index.size(), static_cast<size_t>(IndexLength(3)));
  EXPECT_EQ(index.substr(MarkCodeOffset(1), 3), "-d-");
  EXPECT_EQ(index.substr(MarkCodeOffset(2), 3), "-*-");
  EXPECT_EQ(index.substr(MarkCodeOffset(3), 3), "-.-");

  PtySession again(Options());
  // A valid index: straight to the first item, without the format menu.
  ASSERT_TRUE(again.WaitForText(" Msg.# 1  of 3  Type: News/Mail")) << again.ScreenText();
  EXPECT_FALSE(again.Contains("Format:"));
  // Leaving the viewer writes the index, so the listing is awaited before the file is compared
  // with the copy taken after the first session.
  again.Send("\033");
  ASSERT_TRUE(again.WaitForRow(3, " Directory: C:\\")) << again.ScreenText();
  EXPECT_EQ(dir.ReadFile("NEWS.T_X"), index);  // the marks were written back unchanged
}

TEST_P(MailfileInTerminal, CtrlF1LendsTheTerminalToAShellAndTakesItBack) {
  dir.WriteFile("NEWS.TXT", Mails(2));
  // The script prints a line to show that it runs, then blocks in read, which keeps the terminal
  // with it until the test types something. What it read goes to the file named by MARK.
  dir.WriteFile(
      "myshell",
      "#!/bin/sh\necho \"shell has the terminal\"\nread line\necho \"$line\" > \"$MARK\"\n");
  // The execute permission is needed because the program starts this file as its shell.
  chmod(dir.Path("myshell").c_str(), 0755);
  SessionOptions options = Options();
  options.environment.push_back({"SHELL", dir.Path("myshell")});
  options.environment.push_back({"MARK", dir.Path("mark")});
  PtySession session(options);
  ASSERT_TRUE(session.WaitForText(" Format: Mail/News (Folder)")) << session.ScreenText();
  session.Send("\r");
  ASSERT_TRUE(session.WaitForText(" Msg.# 1  of 2")) << session.ScreenText();
  session.Send("\033[1;5P");  // Ctrl+F1
  ASSERT_TRUE(session.WaitForText("shell has the terminal")) << session.ScreenText();
  // The shell has to run on the normal screen, not on the alternate one that the viewer draws on.
  EXPECT_FALSE(session.AlternateScreen());
  // The terminal must turn this "\r" into a newline, or read would not return. That only happens
  // if the program has given the shell a terminal in its ordinary line mode.
  session.Send("typed in the shell\r");
  ASSERT_TRUE(session.WaitForText(" Msg.# 1  of 2")) << session.ScreenText();
  EXPECT_TRUE(session.WaitForRow(2, "From:       writer1@example.org")) << session.ScreenText();
  // The script writes the file before it exits, and the viewer comes back only after that, so no
  // further wait is needed.
  EXPECT_EQ(dir.ReadFile("mark"), "typed in the shell\n");
}

TEST_P(MailfileInTerminal, AnItemBeyondTheMemoryBudgetIsShownFromTheFile) {
  // Three header lines, a blank one, 600 numbered lines and the closing dot make 605 lines, about
  // twice what the budget below holds.
  std::string text = "From: big@example.org\r\nSubject: long\r\nDate: 1 Jan 2026\r\n\r\n";
  for (int i = 1; i <= 600; ++i) text += "line " + std::to_string(i) + "\r\n";
  dir.WriteFile("NEWS.TXT", text + ".\r\n");
  SessionOptions options = Options();
  options.environment.push_back({"TOLVAR_MEMORY", "60000"});  // about 300 display lines
  PtySession session(options);
  ASSERT_TRUE(session.WaitForText(" Format: Mail/News (Folder)")) << session.ScreenText();
  session.Send("\r");
  ASSERT_TRUE(session.WaitForText(" Msg.# 1  of 1")) << session.ScreenText();
  // The header line appears as it stands in the file, without the padding after "From:" that the
  // smaller items show.
  EXPECT_EQ(session.RowText(1), "From: big@example.org");
  session.Send("\033[6;5~");  // Ctrl+PgDn: the last page, read line by line from the file
  // The last page ends with the item's closing dot on row 24, just above the status line, so row
  // 23 must hold the last numbered line.
  ASSERT_TRUE(session.WaitForRow(24, ".")) << session.ScreenText();
  EXPECT_EQ(session.RowText(23), "line 600");
}

// Each test above runs once per terminal type, which reaches the program through GetParam() in
// Options().
INSTANTIATE_TEST_SUITE_P(Terms, MailfileInTerminal, ::testing::Values("xterm-256color", "xterm"),
                         TermTestName);

}  // namespace
}  // namespace tolvar::e2e
