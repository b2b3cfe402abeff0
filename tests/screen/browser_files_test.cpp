// The browser's commands on the file under the cursor: rename, delete, print and the
// outside programs.
#include <gtest/gtest.h>

#include <string>

#include "listing/dir_entry.h"
#include "support/browser_session.h"
#include "support/fake_programs.h"

namespace tolvar {
namespace {

using testing::ReadFile;
using testing::Recorder;

// Types the browser's file commands and checks the screen, the beeps, the files on disk and what
// outside programs were given. RunUntilIdle stops with the browser waiting for a key, so that a
// question or message can be read as it stands; Run is for scripts that end with <Esc>. Tests that
// change the printer port or the shell set the environment first and then build Devices or Shell
// from it again, before any key is typed. Loops over cases use a ProgramFixture of their own, so
// that no renamed file or recorded beep carries over.
class BrowserFiles : public testing::BrowserSession {
 protected:
  const std::vector<Bell>& Bells() const { return f.console.Bells(); }
};

TEST_F(BrowserFiles, RenameAsksForTheNewName) {
  f.tree.WriteFile("OLD.TXT", "x");
  RunUntilIdle("C:\\*.*", "<F7>");
  EXPECT_EQ(f.Line(25), " Rename: C:\\OLD.TXT new:");
  EXPECT_EQ(Bells().back(), (Bell{400, 2}));
}

// A name may have 12 characters: TWELVE12.TXT just fits and THIRTEEN.TEXT is one too long. An
// empty answer, a name with a path and a name already in use also leave the file and its entry
// alone.
TEST_F(BrowserFiles, RenameChangesTheFileAndItsEntry) {
  struct Case {
    const char* answer;
    const char* fileAfter;
    const char* entryAfter;
  };
  // The new name stands in the name field as typed.
  for (const Case& c : {Case{"TWELVE12.TXT", "TWELVE12.TXT", "TWELVE12.TXT      1"},
                        Case{"b.txt", "b.txt", "b.txt             1"},
                        Case{"THIRTEEN.TEXT", "OLD.TXT", "OLD     .TXT      1"},
                        Case{"", "OLD.TXT", "OLD     .TXT      1"},
                        Case{"SUB\\X.TXT", "OLD.TXT", "OLD     .TXT      1"},
                        Case{"TAKEN.TXT", "OLD.TXT", "OLD     .TXT      1"}}) {
    testing::ProgramFixture g;
    g.tree.WriteFile("OLD.TXT", "x");
    g.tree.WriteFile("TAKEN.TXT", "kept");
    g.tree.MakeDirectory("SUB");
    g.program->state.FileSpec = "C:\\*.*";
    // Down steps over SUB to OLD.TXT on row 5. The final Esc leaves the browser, so ChooseSource
    // returns instead of throwing.
    g.console.Type("<Down><F7>" + std::string(c.answer) + "<Enter><Esc>");
    testing::ChooseSource(*g.program);
    EXPECT_TRUE(g.tree.Exists(c.fileAfter)) << c.answer;
    // The entry is changed where it stands and not sorted again: TWELVE12.TXT stays above
    // TAKEN.TXT.
    EXPECT_EQ(g.Text(5, 1, 19), c.entryAfter) << c.answer;
    // A plain rename would replace an existing file without asking, so its content is checked too.
    EXPECT_EQ(ReadFile(g.tree.Path("TAKEN.TXT")), "kept") << c.answer;
  }
}

TEST_F(BrowserFiles, DeleteAsksForConfirmation) {
  f.tree.WriteFile("A.TXT", "aaaa");
  RunUntilIdle("C:\\*.*", "<Del>");
  EXPECT_EQ(f.Line(25), " Delete: C:\\A       .TXT - confirm: [y]es !");
  EXPECT_EQ(Bells().back(), (Bell{400, 2}));
}

TEST_F(BrowserFiles, DeletedEntriesKeepTheirPlaceAndTheUsedBytes) {
  f.tree.WriteFile("A.TXT", "aaaa");
  f.tree.WriteFile("B.TXT", "bb");
  RunUntilIdle("C:\\*.*", "<Del>y");
  EXPECT_FALSE(f.tree.Exists("A.TXT"));
  EXPECT_EQ(f.Line(4), std::string(kDeletedEntry));
  EXPECT_TRUE(f.Highlighted(4, 1));
  EXPECT_EQ(f.Text(5, 1, 5), "B    ");
  EXPECT_EQ(s().DirCount, 2);
  // Still 4 + 2 bytes, as the deleted entry goes on counting in both totals.
  EXPECT_EQ(s().DirUsedBytes, 6);
}

TEST_F(BrowserFiles, DeleteWithoutYOrOfADirectoryKeepsTheEntry) {
  f.tree.WriteFile("A.TXT", "aaaa");
  f.tree.MakeDirectory("DIR");
  // First A.TXT with n for an answer, then up to the directory, which stays even though y follows.
  RunUntilIdle("C:\\*.*", "<Down><Del>n<Up><Del>y");
  EXPECT_TRUE(f.tree.Exists("A.TXT"));
  EXPECT_TRUE(f.tree.Exists("DIR"));
  EXPECT_EQ(f.Text(4, 1, 19), "DIR           [DIR]");
  EXPECT_EQ(Bells().back(), (Bell{800, 2}));
}

TEST_F(BrowserFiles, DeleteShortensALongName) {
  const std::string dir = "C:\\" + std::string(60, 'D') + "\\";
  f.tree.WriteFile(std::string(60, 'D') + "/A.TXT", "x");
  RunUntilIdle(dir + "*.*", "<Down><Down><Del>");
  // Shortened so that the whole question fits the row.
  const std::string shown = (dir + "A       .TXT").substr(dir.size() + 12 - 48);
  // The path is 64 + 12 = 76 characters, of which the last 48 are kept. With 12 columns up to the
  // dots and 19 for the question the row comes to 79.
  EXPECT_EQ(f.Line(25), " Delete: ..." + shown + " - confirm: [y]es !");
}

TEST_F(BrowserFiles, PrintSendsTheLinesToThePort) {
  // One line ends in a line feed, one in carriage return and line feed, one in nothing; the
  // printer gets the same full line end after each.
  f.tree.WriteFile("NOTE.TXT", "first\nsecond\r\nthird");
  f.env.Set("TOLVAR_LPT1", f.tree.Path("printer.out"));
  *f.devices = Devices(f.env);
  RunUntilIdle("C:\\*.*", "<F9>");
  EXPECT_EQ(ReadFile(f.tree.Path("printer.out")), "first\r\nsecond\r\nthird\r\n");
  EXPECT_TRUE(Bells().empty());
}

TEST_F(BrowserFiles, PrintToAPortThatIsNotReadyTellsSo) {
  f.tree.WriteFile("NOTE.TXT", "first\r\n");
  // No output is set up for this port in the test, which makes it the one that is not ready.
  s().PrinterPort = "LPT3:";
  RunUntilIdle("C:\\*.*", "<F9>");
  EXPECT_EQ(f.Line(25),
            " Printer not ready - adjust, and repeat command !      [any key to continue]");
  EXPECT_EQ(Bells().back(), (Bell{800, 2}));
}

TEST_F(BrowserFiles, PrintingThePortsOwnFileIsRefused) {
  f.tree.WriteFile("PRINTER.OUT", "earlier output\r\n");
  f.env.Set("TOLVAR_LPT1", f.tree.Path("PRINTER.OUT"));
  *f.devices = Devices(f.env);
  RunUntilIdle("C:\\*.*", "<F9>");
  EXPECT_EQ(f.Line(25),
            " Printer writes into this very file - not printed !    [any key to continue]");
  EXPECT_EQ(Bells().back(), (Bell{800, 2}));
  // The refusal has to come before anything is written to the port, or the file would already have
  // grown.
  EXPECT_EQ(ReadFile(f.tree.Path("PRINTER.OUT")), "earlier output\r\n");
}

TEST_F(BrowserFiles, AFileThatGrowsWhilePrintedIsPrintedAsItWas) {
  std::string text;
  // More than a megabyte of numbered lines, so the print is still reading when its first output is
  // appended.
  for (int n = 100000; text.size() < 1024 * 1024; ++n) text += "line " + std::to_string(n) + "\r\n";
  f.tree.WriteFile("GROWS.TXT", text);
  // The print command appends to the file being printed; head stops it should the print
  // follow its own output.
  const std::string path = f.tree.Path("GROWS.TXT");
  f.env.Set("PATH", "/usr/bin:/bin");
  // A correct print adds one copy and ends at twice the size. One that chased its own output would
  // be cut off after three more copies instead of filling the disk.
  f.env.Set("TOLVAR_LPT1", "|head -c " + std::to_string(3 * text.size()) + " >> '" + path + "'");
  *f.devices = Devices(f.env);
  RunUntilIdle("C:\\*.*", "<F9>");
  const std::string after = ReadFile(path);
  EXPECT_EQ(after.size(), 2 * text.size()) << f.Line(25);
  // Compared inside EXPECT_TRUE so that a failure does not print megabytes of text.
  EXPECT_TRUE(after == text + text);
  EXPECT_TRUE(Bells().empty());
}

TEST_F(BrowserFiles, OutsideProgramsGetTheFileAsOneArgument) {
  // Blanks, quotes, a variable, a semicolon and backquotes: a shell given this name unquoted would
  // split it or run part of it.
  const std::string awkward = "a b 'c' $HOME;`id`.txt";
  struct Case {
    const char* program;
    const char* keys;
    std::string args;
  };
  // The first two programs get the full path, HOOK2 the bare name and its two answers. "one two"
  // stays a single argument, and in the last case the empty first answer is left out altogether.
  for (const Case& c : {Case{"HOOK-IN", "<F6>", std::string("ROOT\n")},
                        Case{"myedit", "<F5>", std::string("ROOT\n")},
                        Case{"HOOK2", "<C-F3>one two<Enter><Enter>", awkward + "\none two\n"},
                        Case{"HOOK2", "<C-F3><Enter>3rd<Enter>", awkward + "\n3rd\n"}}) {
    testing::ProgramFixture g;
    g.tree.WriteFile(awkward, "x");
    const Recorder recorder(g, c.program);
    // Given in capitals, yet the program that runs is the one named myedit.
    g.program->state.EditorCommand = "MYEDIT";
    g.program->state.FileSpec = "C:\\*.*";
    g.console.Type(std::string(c.keys) + "<Esc>");
    testing::ChooseSource(*g.program);
    std::string expected = c.args;
    // ROOT stands for the full path, which is not known until this case's tree exists; dropping
    // its 4 letters leaves the line end.
    if (expected.starts_with("ROOT")) expected = g.tree.Path(awkward) + expected.substr(4);
    EXPECT_EQ(recorder.Args(), expected) << c.keys;
    EXPECT_EQ(g.console.Suspensions(), 1) << c.keys;
    EXPECT_EQ(g.Text(4, 1, 3), "a b") << c.keys;  // drawn again, cursor on the entry
    EXPECT_TRUE(g.Highlighted(4, 1)) << c.keys;
  }
}

// A program that is not on PATH is told on the bottom row at once, and nothing is run.
TEST_F(BrowserFiles, AnOutsideProgramThatIsMissingIsToldOnTheBottomRow) {
  struct Case {
    const char* keys;
    const char* told;
  };
  for (const Case& c :
       {Case{"<F6>", " \"HOOK-IN\" not found !  [any key to continue]"},
        Case{"<C-F3>a<Enter><Enter>", " \"HOOK2\" not found !  [any key to continue]"},
        Case{"<F5>", " \"edit\" not found !  [any key to continue]"}}) {
    testing::ProgramFixture g;
    g.tree.WriteFile("A.TXT", "x");
    g.program->state.FileSpec = "C:\\*.*";
    g.console.Type(c.keys);
    EXPECT_THROW(testing::ChooseSource(*g.program), KeyScriptEnded);
    EXPECT_EQ(g.Line(25), c.told) << c.keys;
    // The program is looked for before the terminal is handed over, so a missing one causes no
    // suspension.
    EXPECT_EQ(g.console.Suspensions(), 0) << c.keys;
    EXPECT_EQ(g.console.Bells().back(), (Bell{800, 2})) << c.keys;
  }
}

TEST_F(BrowserFiles, Hook2AsksForItsTwoArguments) {
  f.tree.WriteFile("A.TXT", "x");
  RunUntilIdle("C:\\*.*", "<C-F3>x<Enter>");
  // The first answer stays on the row while the second is asked for from column 61.
  EXPECT_EQ(f.Text(25, 1, 39), " [HOOK2 + A.TXT + %2 + %3] Enter %2: x ");
  EXPECT_EQ(f.Text(25, 61), "Enter %3:           ");
}

TEST_F(BrowserFiles, AnEmptyEditorCommandBecomesEdit) {
  const Recorder recorder(f, "edit");
  f.tree.WriteFile("A.TXT", "x");
  s().EditorCommand = "";
  Run("C:\\*.*", "<F5><Esc>");
  // The replacement is stored in the state, not just used for this one call.
  EXPECT_EQ(s().EditorCommand, "EDIT");
  EXPECT_EQ(recorder.Args(), f.tree.Path("A.TXT") + "\n");
}

TEST_F(BrowserFiles, FileCommandsOnTheDirectoryLineOnlyBeep) {
  const Recorder recorder(f, "HOOK-IN");
  f.tree.WriteFile("A.TXT", "x");
  Run("C:\\*.*", "<Up><F6><Del><F7><F9><F4><Esc>");
  // Five commands, five beeps; the whole list is compared, so one extra beep would fail as well.
  EXPECT_EQ(Bells(), std::vector<Bell>(5, Bell{800, 2}));
  EXPECT_TRUE(f.tree.Exists("A.TXT"));
  EXPECT_FALSE(recorder.Ran());
}

TEST_F(BrowserFiles, CtrlF2TogglesTheReplacementList) {
  f.tree.WriteFile("A.TXT", "x");
  Run("C:\\*.*", "<C-F2><Esc>");
  EXPECT_EQ(s().ReplaceActive, 1);
  EXPECT_EQ(Bells().back(), (Bell{400, 2}));
  // The switch lives in the state and outlasts the first run, so the same key now turns it off.
  Run("C:\\*.*", "<C-F2><Esc>");
  EXPECT_EQ(s().ReplaceActive, 0);
}

TEST_F(BrowserFiles, CtrlF1LendsTheTerminalToAShell) {
  f.tree.WriteFile("A.TXT", "x");
  // A shell that exits at once, so the browser gets the terminal back without any input.
  f.env.Set("SHELL", "/bin/true");
  *f.shell = Shell(f.env);
  Run("C:\\*.*", "<C-F1><Esc>");
  EXPECT_EQ(f.console.Suspensions(), 1);
  EXPECT_EQ(f.Line(3), " Directory: C:\\");
}

// A line longer than the reader's buffer reaches the printer whole, with one line end.
TEST_F(BrowserFiles, PrintSendsALongLineWhole) {
  const std::string huge(200 * 1024, 'p');
  f.tree.WriteFile("NOTE.TXT", huge + "\nlast");
  f.env.Set("TOLVAR_LPT1", f.tree.Path("printer.out"));
  *f.devices = Devices(f.env);
  RunUntilIdle("C:\\*.*", "<F9>");
  EXPECT_TRUE(ReadFile(f.tree.Path("printer.out")) == huge + "\r\nlast\r\n");
}

}  // namespace
}  // namespace tolvar
