// The browser's copy prompt: where its target comes from, its keys, the target editor, and
// the copy with its confirmation.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "support/browser_session.h"
#include "support/fake_programs.h"
#include "viewtools/target_editor.h"

namespace tolvar {
namespace {

using testing::ProgramFixture;
using testing::ReadFile;

// Runs the browser's copy command on a small tree and checks rows 24 and 25, the beeps, CopyTarget
// and the copied files. Prompt starts the browser afresh, steps down to A.TXT and presses F4
// before it types the test's own keys. CopyTarget and the files outlive each such run, so a later
// Prompt in the same test opens with the target an earlier one set. Loops over cases avoid that by
// building their own ProgramFixture and calling ChooseSource, which throws KeyScriptEnded once the
// keys are used up.
constexpr const char* kCopyHelp =
    " [TAB]:Toggle_ [+]:Add_ [F4]:Show_LIST  [SP]:New_ [<--]:Edit_NAME  [ENTER][ESC]";
constexpr const char* kPathList = "PATHLIST.TOL";
const Bell kError{800, 2};
const Bell kConfirm{400, 2};

class BrowserCopy : public testing::BrowserSession {
 protected:
  BrowserCopy() {
    f.tree.WriteFile("A.TXT", "source text\r\n");
    // The listing puts this directory above A.TXT, which is why Prompt presses Down once before
    // F4.
    f.tree.MakeDirectory("OUT");
  }
  // Keys from the copy prompt of A.TXT (below the directory OUT) on; the prompt is read as it
  // stands after them.
  void Prompt(const std::string& keys) { RunUntilIdle("C:\\*.*", "<Down><F4>" + keys); }
  std::string Read(const std::string& name) const { return ReadFile(f.tree.Path(name)); }
  const std::vector<Bell>& Bells() const { return f.console.Bells(); }
};

TEST_F(BrowserCopy, WithoutAPathListTheTargetIsTheBrowsedDirectory) {
  Prompt("");
  EXPECT_EQ(f.Line(24), kCopyHelp);
  // The help is 79 characters long, so column 80 shows that the bar runs on to the end of the row.
  EXPECT_TRUE(f.Highlighted(24, 80));
  EXPECT_EQ(f.Line(25), " Copy to: C:\\[+A.TXT]");
  EXPECT_EQ(s().CopyTarget, "C:\\");
  EXPECT_EQ(s().FileSpec, "");
}

TEST_F(BrowserCopy, ThePathListsFirstTargetIsTaken) {
  f.tree.WriteFile(kPathList, "\r\n   \r\nC:\\OUT\\\r\nD:\\\r\n");
  Prompt("");
  // A target ending in a backslash is a directory, and the bracket shows the source name that will
  // be added to it.
  EXPECT_EQ(f.Line(25), " Copy to: C:\\OUT\\[+A.TXT]");
  EXPECT_EQ(s().PathListFile, "C:\\" + std::string(kPathList));
}

TEST_F(BrowserCopy, AKeptTargetIsOfferedAgain) {
  s().CopyTarget = "C:\\OUT\\COPY.TXT";
  Prompt("");
  EXPECT_EQ(f.Line(25), " Copy to: C:\\OUT\\COPY.TXT");  // a file name: no [+source]
}

TEST_F(BrowserCopy, SpaceAsksForANewTarget) {
  Prompt(" ");
  EXPECT_EQ(f.Line(25), " Target D:\\PATH\\[filename] for copy:");
}

TEST_F(BrowserCopy, SpaceTakesANewTargetAndAnEmptyAnswerKeepsTheOld) {
  Prompt(" c:/out/<Enter>");
  // Slashes become backslashes, but the letters keep the case they were typed in.
  EXPECT_EQ(s().CopyTarget, "c:\\out\\");
  EXPECT_EQ(f.Line(25), " Copy to: c:\\out\\[+A.TXT]");
  Prompt(" <Enter>");
  EXPECT_EQ(s().CopyTarget, "c:\\out\\");
}

TEST_F(BrowserCopy, PlusAddsTheTargetToThePathList) {
  // "+" has to end this line before it adds its own, or the two paths would run together as one.
  f.tree.WriteFile(kPathList, "C:\\OUT\\");  // its last line without a line end
  Prompt(" C:\\NEW\\<Enter>+");
  EXPECT_EQ(Read(kPathList), "C:\\OUT\\\r\nC:\\NEW\\\r\n");
  EXPECT_EQ(Bells().back(), kConfirm);
}

// A path list that is a symbolic link is read (its first line is the target offered) but
// never written: "+" is refused, said so, and the file it leads to stays as it was.
TEST_F(BrowserCopy, PlusNeverWritesThroughAPathListThatIsALink) {
  f.tree.WriteFile("victim.rc", "C:\\OUT\\\r\n");
  f.tree.MakeSymlink(kPathList, "victim.rc");
  Prompt("");
  EXPECT_EQ(f.Line(25), " Copy to: C:\\OUT\\[+A.TXT]");
  // The new target is accepted for copying; only adding it to the list is refused.
  Prompt(" C:\\NEW\\<Enter>+");
  EXPECT_EQ(Read("victim.rc"), "C:\\OUT\\\r\n");
  EXPECT_EQ(Bells().back(), kError);
  EXPECT_EQ(f.Line(25), " Not added: C:\\PATHLIST.TOL is a link or no plain file !  [any key]");
  Prompt(" C:\\NEW\\<Enter>+x");  // any key: back at the prompt
  EXPECT_EQ(f.Line(25), " Copy to: C:\\NEW\\[+A.TXT]");
  EXPECT_EQ(Read("victim.rc"), "C:\\OUT\\\r\n");
}

TEST_F(BrowserCopy, TabGoesRoundThePathList) {
  f.tree.WriteFile(kPathList, "C:\\ONE\\\r\nC:\\TWO\\\r\n");
  Prompt("<Tab>");
  // The entry with its leading blank takes 8 columns and 34 blanks follow, so the key help starts
  // at column 43.
  EXPECT_EQ(f.Line(25), " C:\\ONE\\" + std::string(34, ' ') + "next:[any key] select:[ENTER]");
  Prompt("<Tab>x");
  EXPECT_EQ(f.Text(25, 1, 9), " C:\\TWO\\ ");
  Prompt("<Tab>xx");  // past the last one, the first comes again
  EXPECT_EQ(f.Text(25, 1, 9), " C:\\ONE\\ ");
}

TEST_F(BrowserCopy, TabTakesOrKeepsTheTarget) {
  struct Case {
    const char* keys;
    const char* target;
  };
  // Enter takes the entry on show. Esc goes back to C:\ONE\, the target the prompt had opened with
  // as the list's first.
  for (const Case& c : {Case{"<Tab>x<Enter>", "C:\\TWO\\"}, Case{"<Tab>x<Esc>", "C:\\ONE\\"}}) {
    testing::ProgramFixture g;
    g.tree.WriteFile("A.TXT", "x");
    g.tree.WriteFile(kPathList, "C:\\ONE\\\r\nC:\\TWO\\\r\n");
    g.program->state.FileSpec = "C:\\*.*";
    // Only the target is checked, so it does not matter which of the files <End> lands on.
    g.console.Type(std::string("<End><F4>") + c.keys);
    EXPECT_THROW(testing::ChooseSource(*g.program), KeyScriptEnded);
    EXPECT_EQ(g.program->state.CopyTarget, c.target) << c.keys;
  }
}

TEST_F(BrowserCopy, TabWithoutTargetsBeeps) {
  for (const char* list : {"", "\r\n  \r\n"}) {
    testing::ProgramFixture g;
    g.tree.WriteFile("A.TXT", "x");
    // The first case writes no list at all, the second one that holds only blank lines; both must
    // beep.
    if (*list) g.tree.WriteFile(kPathList, list);
    g.program->state.FileSpec = "C:\\*.*";
    g.console.Type("<End><F4><Tab>");
    EXPECT_THROW(testing::ChooseSource(*g.program), KeyScriptEnded);
    EXPECT_EQ(g.console.Bells().back(), kError);
    EXPECT_EQ(g.Line(25).substr(0, 10), " Copy to: ");
  }
}

TEST_F(BrowserCopy, EscOrAnotherKeyEndsThePrompt) {
  // Any key without a meaning here closes the prompt, while the append prompt beeps at such a key
  // and stays open.
  for (const char* key : {"<Esc>", "q", "<F9>"}) {
    testing::ProgramFixture g;
    g.tree.WriteFile("A.TXT", "x");
    g.program->state.FileSpec = "C:\\*.*";
    g.console.Type(std::string("<End><F4>") + key);
    EXPECT_THROW(testing::ChooseSource(*g.program), KeyScriptEnded);
    EXPECT_EQ(g.Text(25, 1, 13), " F1: Header: ") << key;
    EXPECT_EQ(g.Text(24, 1, 9), " F3:sort ") << key;
  }
}

TEST_F(BrowserCopy, EnterAsksOnceMore) {
  s().CopyTarget = "C:\\OUT\\";
  Prompt("<Enter>");
  // The first Enter joins the source name to the directory. The 22 characters shown and 42 blanks
  // reach column 64, and the question follows at 65.
  EXPECT_EQ(f.Text(25, 1, 64), " Copy to: C:\\OUT\\A.TXT" + std::string(42, ' '));
  EXPECT_EQ(f.Text(25, 65), "Ok: [ENTER]     ");
  EXPECT_FALSE(f.tree.Exists("OUT/A.TXT"));
}

TEST_F(BrowserCopy, TheCopyKeepsTheSourcesDate) {
  // A date in the past, so that a copy stamped with the current time would not match its source.
  f.tree.SetModified("A.TXT", ProgramFixture::LocalDate(2021, 5, 6));
  s().CopyTarget = "C:\\OUT\\";
  Prompt("<Enter><Enter>");
  EXPECT_EQ(Read("OUT/A.TXT"), "source text\r\n");
  struct stat copy {
  }, source{};
  ASSERT_EQ(stat(f.tree.Path("OUT/A.TXT").c_str(), &copy), 0);
  ASSERT_EQ(stat(f.tree.Path("A.TXT").c_str(), &source), 0);
  EXPECT_EQ(copy.st_mtime, source.st_mtime);
  EXPECT_EQ(f.Text(25, 1, 13), " F1: Header: ");  // the command has ended
  EXPECT_TRUE(Bells().empty());
}

TEST_F(BrowserCopy, AnExistingDestinationIsReplacedOnlyAfterY) {
  struct Case {
    const char* answer;
    const char* after;
  };
  for (const Case& c : {Case{"y", "source text\r\n"}, Case{"Y", "source text\r\n"},
                        Case{"n", "old copy\r\n"}, Case{"<Enter>", "old copy\r\n"}}) {
    testing::ProgramFixture g;
    g.tree.WriteFile("A.TXT", "source text\r\n");
    // Writing the file also makes the directory OUT, the entry that <Down> steps over.
    g.tree.WriteFile("OUT/A.TXT", "old copy\r\n");
    g.program->state.FileSpec = "C:\\*.*";
    g.program->state.CopyTarget = "C:\\OUT\\";
    // The first Enter accepts the target, the second confirms the copy, and the answer goes to the
    // overwrite question.
    g.console.Type(std::string("<Down><F4><Enter><Enter>") + c.answer);
    EXPECT_THROW(testing::ChooseSource(*g.program), KeyScriptEnded);
    EXPECT_EQ(ReadFile(g.tree.Path("OUT/A.TXT")), c.after) << c.answer;
    // The question itself beeps, before any answer is read, so the first beep is the same in all
    // four cases.
    EXPECT_EQ(g.console.Bells().front(), kError) << c.answer;
  }
}

TEST_F(BrowserCopy, TheOverwriteQuestionStandsAtColumn65) {
  f.tree.WriteFile("OUT/A.TXT", "old copy\r\n");
  s().CopyTarget = "C:\\OUT\\";
  Prompt("<Enter><Enter>");
  EXPECT_EQ(f.Text(25, 65), "Overwrite ? [y] ");
}

TEST_F(BrowserCopy, ACopyOntoItselfLeavesTheSource) {
  s().CopyTarget = "C:\\";
  // The y is used up before the prompt returns; typed at the prompt it would have closed it, and
  // row 25 would show the browser's keys.
  Prompt("<Enter><Enter>y");
  // Source and destination are one file here, so opening it afresh for writing would have emptied
  // the source.
  EXPECT_EQ(Read("A.TXT"), "source text\r\n");
  EXPECT_EQ(Bells().back(), kError);
  EXPECT_EQ(f.Line(25), " Copy to: C:\\[+A.TXT]");  // back at the prompt
}

TEST_F(BrowserCopy, AFailedCopyReturnsToThePrompt) {
  s().CopyTarget = "C:\\MISSING\\";
  Prompt("<Enter><Enter>");
  EXPECT_EQ(Bells().back(), kError);
  // The target is kept after the failure, so that it can be corrected rather than typed again.
  EXPECT_EQ(f.Line(25), " Copy to: C:\\MISSING\\[+A.TXT]");
}

TEST_F(BrowserCopy, AFileTargetNotConfirmedBeeps) {
  s().CopyTarget = "C:\\OUT\\B.TXT";
  // The x stands where the confirming Enter was expected: nothing is copied and the prompt stays
  // open.
  Prompt("<Enter>x");
  EXPECT_EQ(Bells().back(), kError);
  EXPECT_EQ(f.Line(25), " Copy to: C:\\OUT\\B.TXT");
  EXPECT_FALSE(f.tree.Exists("OUT/B.TXT"));
}

TEST_F(BrowserCopy, F4ShowsThePathListInAWindow) {
  f.tree.WriteFile(kPathList, "C:\\ONE\\\r\nC:\\OUT\\\r\n");
  Prompt("<F4>");
  EXPECT_EQ(f.Text(6, 14, 40), " [*]:other / Buffer= C:\\PATHLIST.TOL    ");
  EXPECT_EQ(f.Text(7, 15, 7), "C:\\ONE\\");
  EXPECT_TRUE(f.Highlighted(7, 15));
  EXPECT_EQ(f.Text(8, 15, 7), "C:\\OUT\\");
}

TEST_F(BrowserCopy, AnEntryPickedInTheWindowBecomesTheTarget) {
  f.tree.WriteFile(kPathList, "C:\\ONE\\\r\nC:\\OUT\\\r\n");
  Prompt("<F4><Down><Enter>");
  // The browser is drawn again and the prompt opens on the same file.
  EXPECT_EQ(f.Line(3), " Directory: C:\\");
  EXPECT_EQ(f.Line(25), " Copy to: C:\\OUT\\[+A.TXT]");
  // The window is reached through requests kept in the state, and a finished pick must leave none
  // of them behind.
  EXPECT_EQ(s().PathPickRequest, PathPickRequest::None);
  EXPECT_EQ(s().PathPickMode, 0);
  EXPECT_EQ(s().FileSpec, "");
  // Pick the second entry, accept it as the target, confirm the copy.
  Prompt("<F4><Down><Enter><Enter><Enter>");
  EXPECT_EQ(Read("OUT/A.TXT"), "source text\r\n");
}

TEST_F(BrowserCopy, EscInTheWindowKeepsTheTarget) {
  f.tree.WriteFile(kPathList, "C:\\ONE\\\r\n");
  // Differs from the list's only entry, so that taking the highlighted line on Esc would show.
  s().CopyTarget = "C:\\OUT\\";
  Prompt("<F4><Esc>");
  EXPECT_EQ(f.Line(25), " Copy to: C:\\OUT\\[+A.TXT]");
}

TEST_F(BrowserCopy, TheWindowListingADirectoryLeavesTheBrowsersListing) {
  f.tree.WriteFile(kPathList, "C:\\OUT\\\r\n");
  f.tree.WriteFile("OUT/OTHER.TXT", "x");
  Prompt("<F4><F4><Esc>");  // F4 in the window lists the directory
  EXPECT_EQ(f.Line(3), " Directory: C:\\");
  EXPECT_EQ(f.Line(25), " Copy to: C:\\OUT\\[+A.TXT]");
  EXPECT_EQ(s().CurrentDir, "C:\\");
}

TEST_F(BrowserCopy, F4WithoutAPathListBeepsAndOpensThePromptAgain) {
  Prompt("<F4>");
  EXPECT_EQ(Bells().back(), kError);
  EXPECT_EQ(f.Line(3), " Directory: C:\\");
  EXPECT_EQ(f.Line(25), " Copy to: C:\\[+A.TXT]");
}

TEST(TargetEditor, TakesPathCharactersOnly) {
  for (char c : std::string("AZaz09\\:._-~!#$%&'()@^`{}")) EXPECT_TRUE(IsTargetCharacter(c)) << c;
  // The slash is refused here, although a target typed after Space may contain slashes and has
  // them converted.
  for (char c : std::string(" \"/;*+=[],?|><\x7f\x1f"))
    EXPECT_FALSE(IsTargetCharacter(c)) << static_cast<int>(c);
}

// Unlike the append prompt's editor, which inserts, this one types over what stands at the cursor.
TEST_F(BrowserCopy, TheTargetEditorOvertypesInUpperCase) {
  struct Case {
    const char* keys;
    const char* target;
  };
  // The cursor starts behind C:\OUT\. In the second case three steps left reach the U; MAI covers
  // "UT\", L is appended, and the semicolon and asterisk are dropped. Right does not go past the
  // end, so the fourth case simply appends. Seven steps left reach the drive letter in the fifth.
  for (const Case& c : {Case{"<Backspace><Backspace>x\\<Enter>", "C:\\OUX\\"},
                        Case{"<Left><Left><Left>mail;*<Enter>", "C:\\OMAIL"},
                        Case{"<Left><Left><Del><Del><Enter>", "C:\\OU"},
                        Case{"<Right><Right>a<Enter>", "C:\\OUT\\A"},
                        Case{"<Left><Left><Left><Left><Left><Left><Left>d<Enter>", "D:\\OUT\\"},
                        Case{"xyz<Esc>", "C:\\OUT\\"}}) {
    testing::ProgramFixture g;
    g.tree.WriteFile("A.TXT", "x");
    g.program->state.FileSpec = "C:\\*.*";
    g.program->state.CopyTarget = "C:\\OUT\\";
    g.console.Type(std::string("<Down><F4><Backspace>") + c.keys);
    EXPECT_THROW(testing::ChooseSource(*g.program), KeyScriptEnded);
    EXPECT_EQ(g.program->state.CopyTarget, c.target) << c.keys;
  }
}

TEST_F(BrowserCopy, TheTargetEditorShowsItsHelpAndTheTarget) {
  s().CopyTarget = "C:\\OUT\\";
  Prompt("<Backspace>");
  EXPECT_EQ(f.Line(24),
            " Edit dr:\\Path\\[File] - \\path\\ WITH '\\' !! - Overtype only - [ENTER]:ok - [ESC]");
  EXPECT_EQ(f.Line(25), "Target D:\\PATH\\[filename]: C:\\OUT\\");
  // The label takes 27 columns and the target's 7 characters columns 28 to 34.
  EXPECT_EQ(f.console.CursorColumn(), 35);
}

TEST_F(BrowserCopy, TheTargetEditorsCursorStopsAtColumn79) {
  s().CopyTarget = "C:\\OUT\\";
  Prompt("<Backspace>" + std::string(60, 'x'));
  EXPECT_EQ(f.console.CursorColumn(), 79);
  // From column 35 there is room for 44 letters, up to column 78; the remaining 16 are dropped.
  EXPECT_EQ(f.Line(25), "Target D:\\PATH\\[filename]: C:\\OUT\\" + std::string(44, 'X'));
  Prompt("<Backspace>" + std::string(60, 'x') + "<Backspace>");
  // Backspace still works with the cursor at its limit.
  EXPECT_EQ(f.console.CursorColumn(), 78);
}

}  // namespace
}  // namespace tolvar
