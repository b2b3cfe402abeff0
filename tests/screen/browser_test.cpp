/*
 * Plays scripted keys through the file browser over a temporary directory tree and checks the
 * screen rows, the bells and the program state left behind. Scripts given to Run end with a key
 * that leaves the browser, while those given to RunUntilIdle stop with it still waiting, so
 * prompts and reports can be read. Tests that call ChooseSource directly get the same effect by
 * expecting KeyScriptEnded. The program state belongs to the fixture, so a test with several runs
 * clears or checks what an earlier one set. Below the root a listing starts with "." and "..",
 * which is why many scripts begin with two Downs.
 */
#include <gtest/gtest.h>

#include "listing/dir_listing.h"
#include "support/browser_session.h"
#include "support/fake_programs.h"

namespace tolvar {
namespace {

using testing::ProgramFixture;

using Browser = testing::BrowserSession;

TEST_F(Browser, ShowsTheListingUnderTheFreeSpaceLine) {
  f.tree.WriteFile("MAIL/INBOX.TXT", std::string(1234, 'x'));
  // The date is shown as year, month, day in two digits each: 1 December 2026 becomes 261201.
  f.tree.SetModified("MAIL/INBOX.TXT", ProgramFixture::LocalDate(2026, 12, 1));
  f.tree.MakeDirectory("MAIL/OLD");
  Run("C:\\MAIL\\*.*", "<Esc>");
  EXPECT_EQ(f.Line(1), " TOLVAR v4.00");
  EXPECT_NE(f.Line(2).find(" bytes free on C: -- 1234  bytes used in this DIR"), std::string::npos);
  EXPECT_TRUE(f.Highlighted(2, 1));
  EXPECT_EQ(f.Line(3), " Directory: C:\\MAIL\\");
  EXPECT_EQ(f.Line(4), ".             [DIR]");
  EXPECT_EQ(f.Line(5), "..            [DIR]");
  // The directory stands before the file although INBOX sorts before OLD by name.
  EXPECT_EQ(f.Line(6), "OLD           [DIR]");
  EXPECT_EQ(f.Line(7), "INBOX   .TXT   1234 261201");
  EXPECT_TRUE(f.Highlighted(4, 1));
  EXPECT_FALSE(f.Highlighted(5, 1));
  EXPECT_EQ(f.Line(24),
            " F3:sort  F4:copy  F5:edit  DEL:delete  F6:hook-in  F7:name  F8:setup  F9:print");
  EXPECT_TRUE(f.Highlighted(24, 80));
  EXPECT_EQ(f.Line(25),
            " F1: Header: OFF   F2: File Type: News/Mail (regular format)    Select:[ENTER]");
  EXPECT_EQ(s().ExitRequest, 1);
}

// Host names are UTF-8: they are shown so, in the same 12-column fields, and a name typed
// with the same characters finds them.
TEST_F(Browser, Utf8NamesKeepTheirColumnsAndTypedNamesFindThem) {
  // The literal is split after \x9F because a hex escape takes in every hex digit that follows,
  // and the "e" of the name is one.
  f.tree.WriteFile(
      "MAIL/Gr\xC3\xBC\xC3\x9F"
      "e .txt",
      std::string(12, 'x'));
  f.tree.SetModified(
      "MAIL/Gr\xC3\xBC\xC3\x9F"
      "e .txt",
      ProgramFixture::LocalDate(2026, 12, 7));
  f.tree.WriteFile("MAIL/Z.TXT", "z");
  f.tree.SetModified("MAIL/Z.TXT", ProgramFixture::LocalDate(2026, 12, 7));
  RunUntilIdle("C:\\MAIL\\*.*", "<Down><Down>");
  // The 29 bytes cover 27 columns, since "ü" and "ß" take two bytes each in UTF-8. The plain row
  // below needs 26 bytes for its 26 columns.
  EXPECT_EQ(f.console.RowUtf8(6).substr(0, 29), "Grüße   .txt     12 261207 ");
  EXPECT_EQ(f.console.RowUtf8(7).substr(0, 26), "Z       .TXT      1 261207");
  EXPECT_TRUE(f.Highlighted(6, 26));
  // The bar ends with the date in column 26; column 27 is the gap before the next listing column.
  EXPECT_FALSE(f.Highlighted(6, 27));

  // "ü" and "ß" typed are the CP437 bytes 129 and 225.
  f.console.Type(
      "<Up><Up><Up><Enter>xC:\\MAIL\\gr\x81\xE1"
      "e .TXT<Enter>");
  testing::ChooseSource(*f.program);
  // SourceFile keeps the letter case as typed, "gr" and ".TXT", with the CP437 bytes turned into
  // UTF-8. The file on disk is spelled "Gr" and ".txt", so finding it depends on a match that
  // ignores case.
  EXPECT_EQ(s().SourceFile,
            "C:\\MAIL\\gr\xC3\xBC\xC3\x9F"
            "e .TXT");
  EXPECT_TRUE(f.files->FileExists(s().SourceFile));
}

TEST_F(Browser, ADirectoryThatCannotBeListedIsToldAndListsAsOneBlankEntry) {
  f.tree.WriteFile("FILE.TXT", "x");
  RunUntilIdle("C:\\FILE.TXT\\*.*", "");  // no such directory: the report waits for a key
  EXPECT_EQ(f.Line(25), " Inaccessible Target Disk/File/Diretory ! [Press any key]");
  EXPECT_TRUE(f.Highlighted(25, 1));

  // The "x" answers the report, and Esc then leaves the browser. Without the first key Esc would
  // be spent on the report.
  Run("C:\\FILE.TXT\\*.*", "x<Esc>");
  // A failed listing still counts one entry, with an empty name.
  EXPECT_EQ(s().DirCount, 1);
  EXPECT_TRUE(s().DirEntries[0].name.empty());
  EXPECT_EQ(f.Line(3), " Directory: C:\\FILE.TXT\\");
}

TEST_F(Browser, FillsThreeColumnsOfTwentyRows) {
  ManyFiles(70);
  Run("C:\\*.*", "<Esc>");
  // The root has no "." entries; 20 rows per column at 25 rows.
  EXPECT_EQ(f.Text(4, 1, 4), "F100");
  // Names run from F100, so the second column starts 20 files on. The columns begin 27 apart, at
  // 1, 28 and 55.
  EXPECT_EQ(f.Text(4, 28, 4), "F120");
  EXPECT_EQ(f.Text(4, 55, 4), "F140");
  // Rows 4 to 23 in three columns show 60 files, F100 to F159; the other ten lie beyond the right
  // edge.
  EXPECT_EQ(f.Text(23, 55, 4), "F159");
  EXPECT_EQ(s().DirCount, 70);
}

TEST_F(Browser, ScrollingShowsTheNextColumn) {
  ManyFiles(70);
  // Three PgDn move the cursor from 0 to 60 and Down to 61, which is F161. Entry 60 opens a fourth
  // column, so the view shifts by one and starts at F120; the last file, F169, is the tenth in its
  // column, on row 13.
  Run("C:\\*.*", "<PgDn><PgDn><PgDn><Down><Enter>");
  EXPECT_EQ(f.Text(4, 1, 4), "F120");
  EXPECT_EQ(f.Text(4, 55, 4), "F160");
  EXPECT_EQ(f.Text(13, 55, 4), "F169");
  EXPECT_EQ(s().FileSpec, "C:\\F161");
  EXPECT_EQ(s().DirCursor, 61);
}

// The listing has no fixed size: every entry is shown and reached.
TEST_F(Browser, ALargeDirectoryIsListedWhole) {
  ManyFiles(1500);
  std::string keys;
  // 75 pages of 20 cover the 1500 files. They fill 75 columns exactly, so the last entry stands on
  // the bottom row, 23, of the third column shown.
  for (int i = 0; i < 1500 / 20; ++i) keys += "<PgDn>";
  Run("C:\\*.*", keys + "<End><Enter>");
  EXPECT_EQ(s().DirCount, 1500);
  EXPECT_EQ(s().FileSpec, "C:\\F999");  // the last in name order
  EXPECT_EQ(f.Text(23, 55, 4), "F999");
}

// A directory larger than the memory budget holds is listed as far as it goes, and the
// bottom row says so before the browser shows it.
TEST_F(Browser, ADirectoryBeyondTheMemoryBudgetIsCutAndTold) {
  ManyFiles(40);
  f.program->freeMemory = 256 * 25;  // room for 25 entries
  RunUntilIdle("C:\\*.*", "");
  EXPECT_EQ(f.Line(25), " Too many entries for memory: only 25 are listed [Press any key]");
  Run("C:\\*.*", "x<Esc>");
  EXPECT_EQ(s().DirCount, 25);
  EXPECT_EQ(s().DirListingCut, 1);
  EXPECT_EQ(f.Line(25),
            " F1: Header: OFF   F2: File Type: News/Mail (regular format)    Select:[ENTER]");

  // Room for exactly 40 entries holds the 40 files: no report waits for a key, and the cut flag
  // from the earlier run is back at 0.
  f.program->freeMemory = 256 * 40;
  Run("C:\\*.*", "<Esc>");
  EXPECT_EQ(s().DirCount, 40);
  EXPECT_EQ(s().DirListingCut, 0);
}

TEST_F(Browser, CursorComesBackThroughDirCursor) {
  ManyFiles(30);
  // Entry 25, counted from 0, is the sixth of the second column: row 4 + 5 = 9, column 28.
  s().DirCursor = 25;
  Run("C:\\*.*", "<Enter>");
  EXPECT_EQ(s().FileSpec, "C:\\F125");
  EXPECT_TRUE(f.Highlighted(9, 28));
}

// The script enters B, goes back up through "..", enters B again and picks the mail. The single
// Down that reaches ".." relies on B opening with the cursor on its first entry.
TEST_F(Browser, EnterOpensDirectoriesAndGoesUpWithDotDot) {
  f.tree.WriteFile("A/B/MAIL.TXT", "x");
  // In C:\A\ the entries are ".", ".." and "B".
  Run("C:\\A\\*.*",
      "<Down><Down><Enter>"
      "<Down><Enter>"
      "<Down><Down><Enter>"
      "<Down><Down><Enter>");
  EXPECT_EQ(f.Line(3), " Directory: C:\\A\\B\\");
  EXPECT_EQ(s().FileSpec, "C:\\A\\B\\MAIL.TXT");
}

TEST_F(Browser, AnEmptyRootShowsOneBlankEntryAndEnterAsksDirUp) {
  f.tree.MakeDirectory("empty");
  f.MapDrive('E', "empty");
  f.program->state.FileSpec = "E:\\*.*";
  f.console.Type("<Enter>");
  EXPECT_THROW(testing::ChooseSource(*f.program), KeyScriptEnded);
  // An empty root has no dot entries either, so the blank entry is the whole list. Enter on it
  // asks for a way up instead of returning a file.
  EXPECT_EQ(s().DirCount, 1);
  EXPECT_EQ(f.Line(3), " Directory: E:\\");
  EXPECT_EQ(f.Line(4), "");
  EXPECT_EQ(f.Line(25),
            " DIR up: [ENTER] - any other key to select other path            Exit: [ESC]");
}

TEST_F(Browser, ADirectoryBelowTheRootListsDotAndDotDot) {
  f.tree.MakeDirectory("EMPTY");
  Run("C:\\EMPTY\\*.*", "<Esc>");
  EXPECT_EQ(s().DirCount, 2);
  EXPECT_EQ(f.Line(4), ".             [DIR]");
  EXPECT_EQ(f.Line(5), "..            [DIR]");
}

TEST_F(Browser, DirUpAtTheRootKeepsTheRoot) {
  f.tree.WriteFile("X.TXT", "x");
  // Up leads from the first entry to the directory line; the first Enter asks there, the second
  // answers DIR up. At the root the same directory stays, and Esc leaves.
  Run("C:\\*.*", "<Up><Enter><Enter><Esc>");
  EXPECT_EQ(f.Line(3), " Directory: C:\\");
  EXPECT_TRUE(f.Highlighted(3, 2));
  EXPECT_EQ(s().ExitRequest, 1);
}

TEST_F(Browser, OtherPromptListsATypedDirectoryOrReturnsAFileName) {
  f.tree.WriteFile("MAIL/IN.TXT", "x");
  // The "x" is the "any other key" that opens the path prompt. A typed path ending in a slash is
  // listed, and its forward slashes come back as backslashes.
  Run("C:\\*.*", "<Up><Enter>xC:/MAIL/<Enter><Down><Down><Enter>");
  EXPECT_EQ(s().FileSpec, "C:\\MAIL\\IN.TXT");
  // Emptied so that the check below sees what this next run stores. The blanks typed around the
  // name are dropped.
  f.program->state.SourceFile.clear();
  Run("C:\\*.*", "<Up><Enter>x  C:\\MAIL\\IN.TXT <Enter>");
  EXPECT_EQ(s().SourceFile, "C:\\MAIL\\IN.TXT");
  EXPECT_EQ(s().FileSpec, "C:\\MAIL\\IN.TXT");
}

TEST_F(Browser, DriveSwitchListsAReadyDriveAndRefusesAnUnmappedOne) {
  f.tree.WriteFile("X.TXT", "x");
  // D: is not mapped, so the space answers the refusal; Ctrl+C then switches to C:, which is
  // ready.
  Run("C:\\*.*", "<C-d> <C-c><Esc>");
  EXPECT_EQ(f.Line(3), " Directory: C:\\");
  EXPECT_EQ(f.console.Bells().front(), (Bell{800, 2}));
}

TEST_F(Browser, DriveSwitchMessageNamesTheDrive) {
  f.tree.WriteFile("X.TXT", "x");
  f.program->state.FileSpec = "C:\\*.*";
  f.console.Type("<C-d>");
  EXPECT_THROW(testing::ChooseSource(*f.program), KeyScriptEnded);
  EXPECT_EQ(f.Line(25), " Drive D:  -- not ready, or does not exist !       [any key to continue]");
}

TEST_F(Browser, DriveSwitchLeavesTheRootsFilesAlone) {
  f.tree.WriteFile("d/none.nix", "the user's own file");
  f.MapDrive('D', "d");
  Run("C:\\*.*", "<C-d><Esc>");
  EXPECT_EQ(f.Line(3), " Directory: D:\\");
  EXPECT_EQ(f.Text(4, 1, 12), "none    .nix");
  // A ready drive is switched to without the refusal's bell, and the file there keeps its text.
  EXPECT_TRUE(f.console.Bells().empty());
  EXPECT_EQ(testing::ReadFile(f.tree.Path("d/none.nix")), "the user's own file");
}

TEST_F(Browser, SortMenuReordersTheFilesByDate) {
  f.tree.WriteFile("A.TXT", "x");
  f.tree.WriteFile("B.TXT", "x");
  f.tree.SetModified("A.TXT", ProgramFixture::LocalDate(2020, 1, 1));
  f.tree.SetModified("B.TXT", ProgramFixture::LocalDate(2025, 1, 1));
  f.program->state.FileSpec = "C:\\*.*";
  f.console.Type("<F3>");
  EXPECT_THROW(testing::ChooseSource(*f.program), KeyScriptEnded);
  EXPECT_EQ(f.Line(25),
            " Now sorted by: Filename;  SORT by: -Filename:[F] -Extension:[E] -Date:[D]");
  // The menu's bell is lower than the 800 of a refused drive.
  EXPECT_EQ(f.console.Bells().back(), (Bell{400, 2}));
}

TEST_F(Browser, SortMenuTakesEitherLetterCaseAndOtherKeysKeepTheOrder) {
  f.tree.WriteFile("A.TXT", "x");
  f.tree.WriteFile("B.TXT", "x");
  f.tree.SetModified("A.TXT", ProgramFixture::LocalDate(2020, 1, 1));
  f.tree.SetModified("B.TXT", ProgramFixture::LocalDate(2025, 1, 1));
  // The capital is stored as "d". Enter takes the first file, B.TXT of 2025, so the newest date
  // comes first.
  Run("C:\\*.*", "<F3>D<Enter>");
  EXPECT_EQ(s().DirSortKey, "d");
  EXPECT_EQ(s().FileSpec, "C:\\B.TXT");
  // "x" is no sort letter and changes nothing; "f" returns to name order, which is stored as an
  // empty key.
  Run("C:\\*.*", "<F3>x<F3>f<Enter>");
  EXPECT_EQ(s().DirSortKey, "");
  EXPECT_EQ(s().FileSpec, "C:\\A.TXT");
}

TEST_F(Browser, F1AndF2ChangeTheBottomRow) {
  f.tree.WriteFile("X.TXT", "x");
  Run("C:\\*.*", "<F1><F2><F2><Esc>");
  EXPECT_EQ(s().ShowHeader, ShowHeader::All);
  EXPECT_EQ(s().TypeSeries, 1);
  EXPECT_EQ(f.Line(25),
            " F1: Header: ON    F2: File Type: File-series: *.* (all)        Select:[ENTER]");
}

TEST_F(Browser, CtrlBackspaceEndsTheProgram) {
  f.tree.WriteFile("X.TXT", "x");
  f.program->state.FileSpec = "C:\\*.*";
  f.console.Type("<C-Backspace>");
  // Unlike Esc, which returns with ExitRequest set to 1, this key leaves ChooseSource by an
  // exception.
  EXPECT_THROW(testing::ChooseSource(*f.program), ProgramEnd);
}

TEST_F(Browser, ListOnlyModeShowsNothing) {
  f.tree.WriteFile("X.TXT", "x");
  s().FileSpec = "C:\\X.TXT";
  // Listing a single file's name fills the entries and splits off its directory, but draws no
  // browser screen.
  ListDirectoryTelling(*f.program);
  EXPECT_EQ(s().DirCount, 1);
  EXPECT_EQ(s().CurrentDir, "C:\\");
  EXPECT_EQ(f.Line(1), "");
}

TEST_F(Browser, UnreadableDirectoryReportsAndListsEmpty) {
  Run("C:\\NOWHERE\\*.*", " <Esc>");
  EXPECT_EQ(s().DirCount, 1);
  EXPECT_EQ(f.Line(3), " Directory: C:\\NOWHERE\\");
}

}  // namespace
}  // namespace tolvar
