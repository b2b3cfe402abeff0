// The reader in a real terminal: the source prompt, the information screen, refusals at start,
// the configuration file, and the browser's keys.
#include <gtest/gtest.h>

#include <string>

#include "e2e/harness/key_bytes.h"
#include "e2e/harness/pty_session.h"
#include "e2e/harness/term_names.h"
#include "support/scratch_directory.h"

namespace tolvar::e2e {
namespace {

// Drives the program through its opening screens on a pseudo-terminal: the source prompt, the
// information screen, the directory browser and the messages that refuse a start or a target. Each
// test puts its files and settings into the scratch directory first, because the program looks for
// them once the session starts, then alternates between sending a key and waiting for the screen
// that answers it. Row and cell checks follow such a wait, so they look at a finished step. The
// whole set runs once for each terminal type in the list at the end.
class Reader : public ::testing::TestWithParam<const char*> {
 protected:
  // The program with C: mapped to a scratch directory that is also the working directory.
  SessionOptions Options(std::vector<std::string> args = {}) const {
    SessionOptions options;
    options.args = std::move(args);
    options.term = GetParam();
    options.workingDirectory = dir.Root();
    // PATH is fixed so that a settings file somewhere along the tester's own PATH can't change the
    // screen. It must stay the last entry: the test of the search along PATH replaces it through
    // environment.back().
    options.environment = {{"TOLVAR_DRIVE_C", dir.Root()}, {"PATH", "/usr/bin:/bin"}};
    return options;
  }
  tolvar::testing::ScratchDirectory dir;
};

TEST_P(Reader, StartsAtTheSourcePromptAndEscEnds) {
  PtySession session(Options());
  ASSERT_TRUE(session.WaitForRow(
      25, " Source: C:\\*.*                     [ENTER] - Other: any key - Exit:[ESC]"))
      << session.ScreenText();
  EXPECT_EQ(session.RowText(1), " TOLVAR v4.00");
  // Colours are DOS numbers: ordinary text stands on background 7, and the bars at rows 2 and 24
  // on 0, so the background alone tells them apart.
  EXPECT_EQ(session.Cell(2, 40).DosBackground(), 0);  // the highlighted bar
  EXPECT_EQ(session.Cell(24, 40).DosBackground(), 0);
  EXPECT_EQ(session.Cell(25, 40).DosBackground(), 7);
  session.Send("\033");
  EXPECT_EQ(session.WaitExit(), 0);
  EXPECT_FALSE(session.AlternateScreen());
}

TEST_P(Reader, TheHelpSwitchesShowTheInformationScreen) {
  for (const char* help : {"?", "/?", "--help"}) {
    PtySession session(Options({help}));
    ASSERT_TRUE(session.WaitForRow(25, " Press any key to continue / [ESC] to return to DOS"))
        << help << "\n"
        << session.ScreenText();
    EXPECT_EQ(session.RowText(9), " DOS COMMAND LINE SWITCHES useable:");
    EXPECT_EQ(session.Cell(1, 2).text, "\u2500");
    // A key other than ESC goes on to the source prompt, where ESC then ends the program. The
    // session after the loop covers the other way out, ESC on the information screen itself.
    session.Send("x");
    ASSERT_TRUE(session.WaitForText(" Source: C:\\*.*")) << help << "\n" << session.ScreenText();
    session.Send("\033");
    EXPECT_EQ(session.WaitExit(), 0);
  }
  PtySession leave(Options({"/?"}));
  ASSERT_TRUE(leave.WaitForText("Press any key to continue"));
  leave.Send("\033");
  EXPECT_EQ(leave.WaitExit(), 0);
}

TEST_P(Reader, AScreenHeightTheTerminalCannotShowIsRefused) {
  PtySession session(Options({"/v-43"}));
  ASSERT_TRUE(session.WaitForText("Invalid Screen Length Switch given !")) << session.ScreenText();
  ASSERT_TRUE(session.WaitForText("[press any key to exit to DOS]"));
  session.Send("x");
  // This refusal ends with status 0 after its key press, so the message on the screen is what
  // tells it from a normal end.
  EXPECT_EQ(session.WaitExit(), 0);
}

TEST_P(Reader, TheConfigurationFileInTheCurrentDirectorySetsTheHeight) {
  dir.WriteFile("tolvar.usr", "; screen\r\nheight of screen = 20\r\n");
  SessionOptions options = Options();
  // The terminal is made higher than the 20 rows asked for, so a prompt on row 20 can come from
  // the file's setting and not from the terminal's size.
  options.rows = 30;
  PtySession session(options);
  ASSERT_TRUE(session.WaitForText(" Source: C:\\*.*")) << session.ScreenText();
  EXPECT_TRUE(session.RowText(20).starts_with(" Source: C:\\*.*")) << session.ScreenText();
}

TEST_P(Reader, TheConfigurationFileIsFoundAlongPath) {
  dir.WriteFile("etc/tolvar.usr", "inverse video = 1\r\ndirectory columns = 1\r\n");
  SessionOptions options = Options();
  // The settings file lies in etc, not in the working directory, so PATH alone leads to it. The
  // missing directory in front shows that the search goes on past an entry that holds nothing.
  options.environment.back().second = "/nowhere:" + dir.Path("etc") + ":/usr/bin:/bin";
  dir.WriteFile("A.TXT", "a\r\n");
  PtySession session(options);
  ASSERT_TRUE(session.WaitForText(" Source: C:\\*.*")) << session.ScreenText();
  EXPECT_EQ(session.Cell(1, 2).DosForeground(), 7);  // inverted: 7 on 0
  EXPECT_EQ(session.Cell(1, 2).DosBackground(), 0);
}

TEST_P(Reader, ADirectoryOnTheCommandLineOpensTheBrowserThere) {
  dir.WriteFile("MAIL/INBOX.TXT", "x\r\n");
  PtySession session(Options({dir.Path("MAIL")}));
  // A directory given as the source first brings up this message; the key sent next dismisses it,
  // and the browser then opens in that directory.
  ASSERT_TRUE(session.WaitForText("Inaccessible Target Disk/File/Diretory !"))
      << session.ScreenText();
  session.Send(" ");
  ASSERT_TRUE(session.WaitForRow(3, " Directory: C:\\MAIL\\")) << session.ScreenText();
  ASSERT_TRUE(session.WaitUntil([](const PtySession& s) {
    // The name is padded to eight columns before its extension, and 3 is the size in bytes of
    // "x\r\n".
    return s.RowText(6).starts_with("INBOX   .TXT      3 ");
  })) << session.ScreenText();
}

TEST_P(Reader, AFileNameWithShellCharactersIsReadAsOneName) {
  // Quotes, a dollar sign, a semicolon and spaces would each change or split the name if a shell
  // read it unquoted. Row 24 must show it whole, with $HOME not expanded.
  const std::string name = "it's \"$HOME\"; rm -rf x.txt";
  dir.WriteFile(name, "Subject: x\r\n");
  PtySession session(Options({dir.Path(name)}));
  ASSERT_TRUE(session.WaitForText(" Format: Mail/News (Folder)")) << session.ScreenText();
  EXPECT_EQ(session.RowText(24), " C:\\" + name);
}

TEST_P(Reader, TheBrowserMovesItsCursorAndSortsByDate) {
  for (const char* name : {"A.TXT", "B.TXT", "C.TXT"}) dir.WriteFile(name, "x\r\n");
  // B.TXT gets a time in 2023 while the other two keep the time of writing, so the order by date
  // differs from the order by name.
  dir.SetModified("B.TXT", 1700000000);
  PtySession session(Options());
  ASSERT_TRUE(session.WaitForText(" Source: C:\\*.*"));
  session.Send("\r");
  ASSERT_TRUE(session.WaitForRow(3, " Directory: C:\\")) << session.ScreenText();
  ASSERT_TRUE(session.WaitUntil([](const PtySession& s) {
    return s.RowText(4).starts_with("A       .TXT");
  })) << session.ScreenText();
  EXPECT_EQ(session.Cell(4, 1).DosBackground(), 0);  // the cursor bar on A.TXT
  session.Send(kDown);
  // The cursor is seen by its background alone: the entry under it has 0 and the one it left goes
  // back to 7.
  ASSERT_TRUE(session.WaitUntil([](const PtySession& s) {
    return s.Cell(5, 1).DosBackground() == 0;
  })) << session.ScreenText();
  EXPECT_EQ(session.Cell(4, 1).DosBackground(), 7);
  session.Send(kEnd);  // no entry on the column's bottom row: the cursor stays
  // A key that changes nothing gives no new text to wait for. Waiting until the program reads for
  // a key again makes sure that End has been handled before the cursor is checked.
  ASSERT_TRUE(session.WaitForKeyRead()) << session.ScreenText();
  EXPECT_EQ(session.Cell(5, 1).DosBackground(), 0);

  session.Send(kF3);
  ASSERT_TRUE(session.WaitForText("Now sorted by: Filename;")) << session.ScreenText();
  session.Send("d");
  // Newest comes first: by name B.TXT stood on row 5 between A and C, by date it drops to row 6. A
  // and C were written moments apart, so either may lead.
  ASSERT_TRUE(session.WaitUntil([](const PtySession& s) { return s.RowText(6).starts_with("B"); }))
      << session.ScreenText();
  EXPECT_TRUE(session.RowText(4).starts_with("A") || session.RowText(4).starts_with("C"));
  session.Send("\r");  // choose the entry under the cursor, back at the top after the sort
  ASSERT_TRUE(session.WaitForText(" Format: Mail/News (Folder)")) << session.ScreenText();
}

TEST_P(Reader, AnUnmappedDriveIsNotReady) {
  PtySession session(Options());
  ASSERT_TRUE(session.WaitForText(" Source: C:\\*.*"));
  session.Send("x");
  ASSERT_TRUE(session.WaitForText("New Target:"));
  // Only C: is mapped in the environment, so Q: has no directory behind it.
  session.Send("Q:\\MAIL\\\r");
  ASSERT_TRUE(session.WaitForText("Disk not available ! (Floppy door open ?)"))
      << session.ScreenText();
}

TEST_P(Reader, ATerminalWithFewerRowsUsesThemAll) {
  SessionOptions options = Options();
  // No settings file asks for a height here, so the prompt, on row 25 of a 25-row screen, must
  // move up to the terminal's own last row.
  options.rows = 20;
  PtySession session(options);
  ASSERT_TRUE(session.WaitUntil([](const PtySession& s) {
    return s.RowText(20).starts_with(" Source: C:\\*.*");
  })) << session.ScreenText();
}

INSTANTIATE_TEST_SUITE_P(Terms, Reader, ::testing::Values("xterm-256color", "xterm"), TermTestName);

}  // namespace
}  // namespace tolvar::e2e
