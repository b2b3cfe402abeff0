// The append prompt: where its target comes from, its keys, the keep list, the pick window,
// the target editor, and the test of the target at ENTER.
#include "output/append_prompt.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <optional>
#include <string>

#include "listing/dir_listing.h"
#include "support/program_fixture.h"
#include "support/unprivileged_user.h"
#include "text/basic_text.h"

namespace tolvar {
namespace {

using testing::ProgramFixture;

// Drives ChooseAppendTarget with scripted keys and then checks row 25, the beeps, the program
// state and the fixture's file tree. Choose is for scripts that make the prompt return, Show for
// scripts that run out while it still waits, which surfaces as KeyScriptEnded. State, files and
// recorded beeps last for the whole test, so a second Show goes on from the target the first one
// left. Loops whose cases need an untouched start build a ProgramFixture of their own instead.
constexpr const char* kKeys = "[ENTER] [TAB] [<--] [SP] [+][F4][ESC]";
constexpr const char* kKeepList = "KEEPLIST.TOL";
const Bell kError{800, 2};
// The two beeps differ in their first number alone, so comparing whole Bell values is what tells a
// refusal from a confirmation.
const Bell kConfirm{400, 2};

class AppendPrompt : public ::testing::Test {
 protected:
  // An empty OutputFile makes the prompt look up its default; the directory has to be known
  // because that default and bare names are placed in it.
  AppendPrompt() {
    s().CurrentDir = "C:\\";
    s().OutputFile.clear();
  }
  State& s() { return f.program->state; }
  // Runs the prompt on keys that leave it; the choice.
  TargetChoice Choose(std::string_view keys, TargetPurpose purpose = TargetPurpose::Append) {
    f.console.Type(keys);
    const TargetChoice choice = ChooseAppendTarget(*f.program, purpose);
    // No key may be left over: a prompt that returned too early would otherwise pass unnoticed.
    EXPECT_EQ(f.console.KeysLeft(), 0u);
    return choice;
  }
  // Runs the prompt until the keys run out: it is still waiting for one.
  void Show(std::string_view keys, TargetPurpose purpose = TargetPurpose::Append) {
    f.console.Type(keys);
    // The exception comes when the prompt asks for a key after the script's last one, so the
    // screen stays as the user would see it at that moment.
    EXPECT_THROW(ChooseAppendTarget(*f.program, purpose), KeyScriptEnded);
  }
  const std::vector<Bell>& Bells() const { return f.console.Bells(); }
  // The prompt's bottom row as it stands: "Append to: " and the target.
  std::string Target() const { return f.Text(25, 1, 42); }

  ProgramFixture f;
};

TEST_F(AppendPrompt, TheDefaultTargetIsTheKeepListsFirstOrMailfileInTheCurrentDirectory) {
  struct Case {
    std::optional<std::string> keepList;
    std::string shown;
  };
  // A list holding only blanks counts as no list. In the third case the blank first line is
  // skipped, the blanks around the name are dropped, and C:\B is not offered because the first
  // name wins.
  for (const Case& c :
       {Case{std::nullopt, " Append to: C:\\MAILFILE.###"},
        Case{"\r\n  \r\n", " Append to: C:\\MAILFILE.###"},
        Case{"\r\n  C:\\KEEP\\SAVED.TXT \r\nC:\\B\r\n", " Append to: C:\\KEEP\\SAVED.TXT"}}) {
    // A keep list written for one case must not be found by the next.
    ProgramFixture g;
    g.program->state.CurrentDir = "C:\\";
    g.program->state.OutputFile.clear();
    if (c.keepList) g.tree.WriteFile(kKeepList, *c.keepList);
    g.console.Type("");
    EXPECT_THROW(ChooseAppendTarget(*g.program, TargetPurpose::Append), KeyScriptEnded);
    EXPECT_EQ(std::string(TrimRight(g.Text(25, 1, 42))), c.shown);
    // The key help is 37 characters and fills columns 43 to 79, directly after the target's 42.
    EXPECT_EQ(g.Text(25, 43, 37), kKeys);
    EXPECT_TRUE(g.Highlighted(25, 1));
  }
}

TEST_F(AppendPrompt, AKeptTargetIsOfferedAgain) {
  s().OutputFile = "C:\\OLD.TXT";
  f.tree.WriteFile(kKeepList, "C:\\KEEP.TXT\r\n");
  Show("");
  // The label takes 12 columns and the target 10; 20 blanks bring the key help to column 43.
  EXPECT_EQ(f.Line(25), " Append to: C:\\OLD.TXT" + std::string(20, ' ') + kKeys);
}

TEST_F(AppendPrompt, SpaceTakesANameAndABareOneIsInTheCurrentDirectory) {
  struct Case {
    const char* typed;
    const char* target;
  };
  // A bare name is joined to the current directory, a name with a drive is left alone, and slashes
  // become backslashes without a drive being added. An empty answer leaves just the directory,
  // which ENTER then refuses as naming no file.
  for (const Case& c : {Case{"save.txt", "C:\\save.txt"}, Case{"d:x", "d:x"},
                        Case{"/other/y.txt", "\\other\\y.txt"}, Case{"", "C:\\"}}) {
    ProgramFixture g;
    g.program->state.CurrentDir = "C:\\";
    g.console.Type(std::string(" ") + c.typed + "<Enter>");
    EXPECT_THROW(ChooseAppendTarget(*g.program, TargetPurpose::Append), KeyScriptEnded);
    EXPECT_EQ(g.program->state.OutputFile, c.target) << c.typed;
  }
  Show(" ");
  EXPECT_EQ(f.Line(25), " New [d:\\path\\]Filename for copy:");
}

TEST_F(AppendPrompt, EnterRefusesATargetThatNamesNoFile) {
  for (const char* target : {"C:\\", "C:"}) {
    s().OutputFile = target;
    Show("<Enter>");
    EXPECT_EQ(f.Line(25), " No valid target File/Path (or printer not ready !");
    EXPECT_EQ(Bells().back(), kError);
    Show("<Enter>x");  // a key: back at the prompt
    EXPECT_EQ(std::string(TrimRight(Target())), std::string(" Append to: ") + target);
  }
}

TEST_F(AppendPrompt, EnterTestsTheTargetWithoutChangingIt) {
  f.tree.WriteFile("OLD.TXT", "kept as it is\n");
  s().OutputFile = "C:\\OLD.TXT";
  EXPECT_EQ(Choose("<Enter>"), TargetChoice::Chosen);
  EXPECT_EQ(f.tree.ReadFile("OLD.TXT"), "kept as it is\n");
  // A missing file is made by the test, empty.
  s().OutputFile = "C:\\NEW.TXT";
  EXPECT_EQ(Choose("<Enter>"), TargetChoice::Chosen);
  EXPECT_EQ(f.tree.ReadFile("NEW.TXT"), "");
  // Covers both runs above, as the beeps add up over the test.
  EXPECT_TRUE(Bells().empty());
}

TEST_F(AppendPrompt, EnterRefusesATargetThatCannotBeOpenedForAppending) {
  f.tree.MakeDirectory("DIR");
  f.tree.WriteFile("victim", "v");
  f.tree.MakeSymlink("LINK.TXT", "victim");
  // A directory, a path through missing directories, and a symbolic link, which is refused
  // although the file it leads to could be written.
  for (const char* target : {"C:\\DIR", "C:\\NO\\SUCH\\DIR\\X.TXT", "C:\\LINK.TXT"}) {
    s().OutputFile = target;
    Show("<Enter>");
    EXPECT_EQ(f.Line(25),
              " Bad target File/Path; or: Disk full, or Printer not ready !       [any key]")
        << target;
    EXPECT_EQ(Bells().back(), kError);
  }
  EXPECT_EQ(f.tree.ReadFile("victim"), "v");
  // The test at ENTER may create a missing file, but not the directories above it.
  EXPECT_FALSE(f.tree.Exists("NO"));
}

TEST_F(AppendPrompt, AWriteProtectedTargetIsRefused) {
  f.tree.WriteFile("RO.TXT", "old");
  ASSERT_EQ(chmod(f.tree.Path("RO.TXT").c_str(), 0444), 0);
  s().OutputFile = "C:\\RO.TXT";
  // Root may write to a file whatever its mode bits say, so the refusal can only be seen as
  // another user.
  testing::AsUnprivilegedUser(f.tree, [&] {
    f.console.Type("<Enter>");
    EXPECT_THROW(ChooseAppendTarget(*f.program, TargetPurpose::Append), KeyScriptEnded);
    EXPECT_EQ(f.Text(25, 2, 15), "Bad target File");
  });
  EXPECT_EQ(f.tree.ReadFile("RO.TXT"), "old");
}

TEST_F(AppendPrompt, EscLeavesAndTellsTheItemListOrDrawsTheStatusLine) {
  EXPECT_EQ(Choose("<Esc>", TargetPurpose::Join), TargetChoice::Cancelled);
  EXPECT_EQ(s().ExitRequest, 1);
  // Reset, so that the 0 expected below shows that leaving an Append prompt does not set it.
  s().ExitRequest = 0;
  s().SourceFile = "C:\\NEWS.TXT";
  s().ItemCount = 3;
  s().CurrentItem = 2;
  EXPECT_EQ(Choose("<Esc>"), TargetChoice::Cancelled);
  EXPECT_EQ(s().ExitRequest, 0);
  EXPECT_EQ(f.Text(25, 1, 15), " Msg.# 2  of 3 ");
}

TEST_F(AppendPrompt, CtrlF4AsksForTheReplyExceptForTheItemList) {
  EXPECT_EQ(Choose("<C-F4>"), TargetChoice::Reply);
  EXPECT_EQ(s().ReplyOpen, 1);
  // Cleared for the same purpose: with Join the key must beep and leave this at 0.
  s().ReplyOpen = 0;
  Show("<C-F4>", TargetPurpose::Join);
  EXPECT_EQ(s().ReplyOpen, 0);
  EXPECT_EQ(Bells().back(), kError);
}

TEST_F(AppendPrompt, AnyOtherKeyGivesTheErrorBeep) {
  Show("x<F9>");
  EXPECT_EQ(Bells(), (std::vector<Bell>{kError, kError}));
  EXPECT_EQ(std::string(TrimRight(Target())), " Append to: C:\\MAILFILE.###");
}

TEST_F(AppendPrompt, PlusAddsTheTargetToTheKeepList) {
  s().OutputFile = "C:\\ONE.TXT";
  Show("+");
  EXPECT_EQ(f.tree.ReadFile(kKeepList), "C:\\ONE.TXT\r\n");
  // The bare name becomes C:\TWO.TXT before it is added, and it goes after the line already in the
  // list.
  Show(" TWO.TXT<Enter>+");
  EXPECT_EQ(f.tree.ReadFile(kKeepList), "C:\\ONE.TXT\r\nC:\\TWO.TXT\r\n");
  EXPECT_EQ(Bells(), (std::vector<Bell>{kConfirm, kConfirm}));
}

// A keep list that is a symbolic link is read (its first target is the default) but never
// written: "+" is refused and said so, and the file it leads to stays as it was.
TEST_F(AppendPrompt, PlusNeverWritesThroughAKeepListThatIsALink) {
  f.tree.WriteFile("victim.rc", "C:\\SAFE.TXT\r\n");
  f.tree.MakeSymlink(kKeepList, "victim.rc");
  Show("+");
  EXPECT_EQ(f.Line(25), " Not added: C:\\KEEPLIST.TOL is a link or no plain file !  [any key]");
  EXPECT_EQ(Bells().back(), kError);
  // The prompt stores its default in OutputFile, which shows that the list was read through the
  // link.
  EXPECT_EQ(s().OutputFile, "C:\\SAFE.TXT");
  EXPECT_EQ(f.tree.ReadFile("victim.rc"), "C:\\SAFE.TXT\r\n");
}

TEST_F(AppendPrompt, TabGoesRoundTheKeepListAndTakesOrKeepsATarget) {
  f.tree.WriteFile(kKeepList, "C:\\ONE.TXT\r\n\r\nC:\\TWO.TXT\r\n");
  s().OutputFile = "C:\\OLD.TXT";
  Show("<Tab>");
  EXPECT_EQ(f.Line(25), " C:\\ONE.TXT" + std::string(31, ' ') + "next:[any key] select:[ENTER]");
  // Tab starts at the first entry each time, so x moves on to the second; the blank line between
  // them is skipped.
  Show("<Tab>x");
  EXPECT_EQ(f.Text(25, 1, 12), " C:\\TWO.TXT ");
  Show("<Tab>xx");  // past the last one, the first comes again
  EXPECT_EQ(f.Text(25, 1, 12), " C:\\ONE.TXT ");
  // Esc drops the entry on show, here C:\TWO.TXT, and the old target stands.
  Show("<Tab>x<Esc>");
  EXPECT_EQ(s().OutputFile, "C:\\OLD.TXT");
  Show("<Tab>x<Enter>");
  EXPECT_EQ(s().OutputFile, "C:\\TWO.TXT");
  EXPECT_EQ(std::string(TrimRight(Target())), " Append to: C:\\TWO.TXT");
}

// Without a keep list, Tab beeps and the next Tab (or F4) picks from the directory listing.
TEST_F(AppendPrompt, WithoutAKeepListTheNextTabPicksFromTheDirectory) {
  f.tree.WriteFile("A.TXT", "a");
  f.tree.WriteFile("B.TXT", "b");
  s().FileSpec = "C:\\*.*";
  // The pick window shows entries from this listing, so it has to be made before the prompt opens.
  ListDirectory(*f.program);
  s().FileSpec.clear();
  Show("<Tab>");
  EXPECT_EQ(Bells().back(), kError);
  EXPECT_EQ(s().PickFromDirectory, 1);
  // PickFromDirectory is still 1 from the previous Show, so this first Tab opens the window
  // instead of beeping.
  Show("<Tab>");
  EXPECT_EQ(f.Text(6, 15, 20), "[*]:other / Buffer= ");
  EXPECT_EQ(f.Text(7, 15, 8), "C:\\A.TXT");
  Show("<Tab><Down><Enter>");
  EXPECT_EQ(s().OutputFile, "C:\\B.TXT");
  EXPECT_EQ(s().PickFromDirectory, 0);
  EXPECT_EQ(s().PathPickRequest, PathPickRequest::None);
  EXPECT_EQ(s().FileSpec, "");
}

TEST_F(AppendPrompt, F4PicksFromTheKeepListAndLeavingThePickOffersTheDefault) {
  f.tree.WriteFile("SAVED.TXT", "s");
  f.tree.WriteFile(kKeepList, "C:\\SAVED.TXT\r\n");
  s().OutputFile = "C:\\OLD.TXT";
  Show("<F4>");
  // The heading is 20 characters, so the 33 read here end after 13 characters of the list's path.
  EXPECT_EQ(f.Text(6, 15, 33), "[*]:other / Buffer= C:\\KEEPLIST.T");
  EXPECT_EQ(s().PathPickRequest, PathPickRequest::CopyPrompt);
  Show("<F4><Enter>");
  EXPECT_EQ(s().OutputFile, "C:\\SAVED.TXT");
  EXPECT_EQ(s().PathPickRequest, PathPickRequest::None);
  Show("<F4><Esc>");
  EXPECT_EQ(std::string(TrimRight(Target())), " Append to: C:\\SAVED.TXT");
  EXPECT_EQ(s().OutputFile, "C:\\SAVED.TXT");  // empty after the pick: the default again
}

TEST_F(AppendPrompt, BackspaceEditsTheTargetInPlace) {
  s().OutputFile = "C:\\OLD.TXT";
  Show("<Backspace>");
  EXPECT_EQ(f.Line(25), " Edit: C:\\OLD.TXT" + std::string(36, ' ') + "[overtype] [ENTER] [ESC]");
  // The label takes 7 columns and the target columns 8 to 17; the cursor starts just behind it.
  EXPECT_EQ(f.console.CursorColumn(), 18);
  // Inserted at the cursor, in upper case; characters a path cannot hold are passed over.
  Show("<Backspace><Left><Left><Left><Left><Backspace>x*<Enter>");
  // Four steps left put the cursor on the dot, Backspace removes the D, x goes in as X, and the
  // asterisk is dropped.
  EXPECT_EQ(s().OutputFile, "C:\\OLX.TXT");
  Show("<Backspace>abc<Esc>");
  EXPECT_EQ(s().OutputFile, "C:\\OLX.TXT");
  Show("<Backspace><Left><Left><Left><Left>-<Enter>");
  EXPECT_EQ(s().OutputFile, "C:\\OLX-.TXT");
}

TEST_F(AppendPrompt, TheEditorKeepsTheCursorWithinColumn53) {
  s().OutputFile = "C:\\";
  Show("<Backspace>" + std::string(60, 'A'));
  EXPECT_EQ(f.console.CursorColumn(), 53);
  EXPECT_EQ(f.Text(25, 53, 25), " [overtype] [ENTER] [ESC]");
  Show("<Backspace>" + std::string(60, 'A') + "<Enter>");
  EXPECT_EQ(s().OutputFile, "C:\\" + std::string(42, 'A'));
}

TEST_F(AppendPrompt, AnEmptiedTargetGivesTheDefaultAgain) {
  s().OutputFile = "C:\\A";
  // The first Backspace opens the editor; the other four delete the four characters of C:\A.
  Show("<Backspace><Backspace><Backspace><Backspace><Backspace><Enter>");
  EXPECT_EQ(std::string(TrimRight(Target())), " Append to: C:\\MAILFILE.###");
}

}  // namespace
}  // namespace tolvar
