// The browser's file commands in a real terminal: copy, rename, delete and print a file, and
// an outside HOOK-IN that records what it was given.
#include <gtest/gtest.h>

#include <string>

#include "e2e/harness/key_bytes.h"
#include "e2e/harness/pty_session.h"
#include "support/fake_programs.h"
#include "support/scratch_directory.h"

namespace tolvar::e2e {
namespace {

using tolvar::testing::ReadFile;

// Each test gets two fresh directories: `dir` plays drive C:, while `tools` holds outside programs
// and what they record, so those files never turn up in the browser's listing.
class BrowserCommands : public ::testing::Test {
 protected:
  BrowserCommands() {
    dir.WriteFile("A.TXT", "first line\r\nsecond line\r\n");
    dir.MakeDirectory("OUT");
  }
  // The browser on C:\ with the cursor on A.TXT, below the directory OUT.
  void OpenBrowser(PtySession& session) {
    ASSERT_TRUE(session.WaitForText(" Source: C:\\*.*")) << session.ScreenText();
    session.Send("\r");
    ASSERT_TRUE(session.WaitForRow(3, " Directory: C:\\")) << session.ScreenText();
    // OUT is on row 4, so one Down brings the bar to A.TXT on row 5.
    MoveBar(session, kDown, 5);
  }
  // The browser drops keys typed ahead of it, so the next key waits until the bar shows on
  // `row`: the browser draws it as it asks for that key.
  static void MoveBar(PtySession& session, const char* key, int row) {
    session.Send(key);
    ASSERT_TRUE(session.WaitUntil([row](const PtySession& s) {
      // The bar is known by its black background in column 1. A cell in the terminal's default
      // colour gives -1, not 0, so a row not yet painted does not pass for the bar.
      return !s.RowText(row).empty() && s.Cell(row, 1).DosBackground() == 0;
    })) << session.ScreenText();
  }
  SessionOptions Options() const {
    SessionOptions options;
    // The working directory and drive C: are the same directory, which is why the program starts
    // at C:\.
    options.workingDirectory = dir.Root();
    options.environment = {{"TOLVAR_DRIVE_C", dir.Root()},
                           {"TOLVAR_LPT1", tools.Path("printer.out")},
                           {"PATH", tools.Root() + ":/usr/bin:/bin"}};
    return options;
  }
  bool Eventually(PtySession& session, const std::function<bool()>& done) {
    // Waits for something outside the terminal, such as a file, yet goes through WaitUntil so that
    // the program's output is still read meanwhile and cannot fill up and block it.
    return session.WaitUntil([&](const PtySession&) { return done(); });
  }
  tolvar::testing::ScratchDirectory dir;
  tolvar::testing::ScratchDirectory tools;
};

TEST_F(BrowserCommands, CopiesAFileIntoADirectory) {
  PtySession session(Options());
  OpenBrowser(session);
  session.Send(kF4);
  ASSERT_TRUE(session.WaitForRow(25, " Copy to: C:\\[+A.TXT]")) << session.ScreenText();
  session.Send(" ");
  ASSERT_TRUE(session.WaitForText("for copy:")) << session.ScreenText();
  // Typed with slashes and in lower case; the row expected next shows backslashes and the case as
  // typed.
  session.Send("c:/out/\r");
  ASSERT_TRUE(session.WaitForRow(25, " Copy to: c:\\out\\[+A.TXT]")) << session.ScreenText();
  session.Send("\r");
  ASSERT_TRUE(session.WaitForText("Ok: [ENTER]")) << session.ScreenText();
  session.Send("\r");
  // The copy is read only after the browser offers its selection again.
  ASSERT_TRUE(session.WaitForText("Select:[ENTER]")) << session.ScreenText();
  EXPECT_EQ(ReadFile(dir.Path("OUT/A.TXT")), "first line\r\nsecond line\r\n");
}

TEST_F(BrowserCommands, RenamesAFile) {
  PtySession session(Options());
  OpenBrowser(session);
  session.Send(kF7);
  ASSERT_TRUE(session.WaitForRow(25, " Rename: C:\\A.TXT new:")) << session.ScreenText();
  session.Send("B.TXT\r");
  // Only the start of the row is compared, the name with its padding; what follows the name is
  // left open.
  ASSERT_TRUE(session.WaitUntil([](const PtySession& s) {
    return s.RowText(5).starts_with("B.TXT       ");
  })) << session.ScreenText();
  EXPECT_FALSE(dir.Exists("A.TXT"));
  EXPECT_EQ(ReadFile(dir.Path("B.TXT")), "first line\r\nsecond line\r\n");
}

TEST_F(BrowserCommands, DeletesAFile) {
  PtySession session(Options());
  OpenBrowser(session);
  session.Send(kDel);
  ASSERT_TRUE(session.WaitForText(" - confirm: [y]es !")) << session.ScreenText();
  session.Send("y");
  ASSERT_TRUE(session.WaitForRow(5, "--------.---        ------")) << session.ScreenText();
  EXPECT_FALSE(dir.Exists("A.TXT"));
}

// A name holding "\" and ".." parts is the file deleted, not the one they spell as a path.
TEST_F(BrowserCommands, DeletesTheListedFileWhoseNameHoldsBackslashes) {
  dir.WriteFile("T/victim.txt", "IMPORTANT\n");
  // To the host the backslashes are plain characters of one name in T/sub. Read as a path from
  // there, x and the first ".." cancel out, the second ".." climbs to T, and the result would be
  // T/victim.txt, the file that must survive.
  dir.WriteFile("T/sub/x\\..\\..\\victim.txt", "junk\n");
  SessionOptions options = Options();
  options.workingDirectory = dir.Path("T/sub");
  PtySession session(options);
  ASSERT_TRUE(session.WaitForText(" Source: C:\\T\\sub\\*.*")) << session.ScreenText();
  session.Send("\r");
  ASSERT_TRUE(session.WaitUntil([](const PtySession& s) {
    // The name field is eight characters, a dot and three more: "x\" with six blanks, then ".",
    // then ".\~". The 5 is the size of "junk\n".
    return s.RowText(6).starts_with("x\\      ..\\~      5 ");
  })) << session.ScreenText();
  MoveBar(session, kDown, 5);
  MoveBar(session, kDown, 6);
  session.Send(kDel);
  ASSERT_TRUE(session.WaitForRow(25, " Delete: C:\\T\\sub\\x\\      ..\\~ - confirm: [y]es !"))
      << session.ScreenText();
  session.Send("y");
  ASSERT_TRUE(session.WaitForRow(6, "--------.---        ------")) << session.ScreenText();
  EXPECT_FALSE(dir.Exists("T/sub/x\\..\\..\\victim.txt"));
  EXPECT_EQ(ReadFile(dir.Path("T/victim.txt")), "IMPORTANT\n");
}

TEST_F(BrowserCommands, PrintsAFileToThePort) {
  PtySession session(Options());
  OpenBrowser(session);
  session.Send(kF9);
  ASSERT_TRUE(Eventually(session, [&] {
    // The whole content is awaited, not just the file's existence, because the file can be there
    // before all of it is written.
    return ReadFile(tools.Path("printer.out")) == "first line\r\nsecond line\r\n";
  })) << ReadFile(tools.Path("printer.out"));
}

TEST_F(BrowserCommands, HookInGetsTheFileAsOneArgument) {
  // Blanks, both kinds of quote, "$", ";" and backquotes would each be acted on by a shell if the
  // name reached one unquoted.
  const std::string name = "it's \"$HOME\"; `id` x.txt";
  dir.WriteFile(name, "x\r\n");
  // The script writes each argument on a line of its own, so a name split at its blanks would
  // leave several lines in args.
  tolvar::testing::WriteScript(tools.Path("hook-in"),
                               "printf '%s\\n' \"$@\" > '" + tools.Path("args") + "'");
  PtySession session(Options());
  OpenBrowser(session);
  MoveBar(session, kDown, 6);  // past A.TXT to the awkward name
  session.Send(kF6);
  ASSERT_TRUE(Eventually(session, [&] { return tools.Exists("args"); })) << session.ScreenText();
  ASSERT_TRUE(session.WaitForRow(3, " Directory: C:\\")) << session.ScreenText();
  EXPECT_EQ(ReadFile(tools.Path("args")), dir.Path(name) + "\n");
}

}  // namespace
}  // namespace tolvar::e2e
