/*
 * Runs the program from its entry, RunTolvar, with command-line tokens and scripted keys, and
 * checks what the user is left looking at. A script that stops short leaves the program waiting
 * for a key, so the rows read afterwards are those of the prompt, menu, browser or viewer reached
 * at that moment. Start reports whether the run ended that way or because the program itself
 * ended. Cases that must not inherit state from an earlier run build a ProgramFixture of their
 * own; the others share the one in the test class.
 */
#include "start/source_loop.h"

#include <gtest/gtest.h>

#include "platform/host_arguments.h"
#include "start/startup.h"
#include "support/index_files.h"
#include "support/program_fixture.h"
#include "support/viewer_session.h"

namespace tolvar {
namespace {

using testing::ProgramFixture;

// ByProgram stands for a ProgramEnd, ScriptRanOut for a KeyScriptEnded, thrown when a key is asked
// for and the script has none left.
enum class Ended { ByProgram, ScriptRanOut };

class SourceLoopTest : public ::testing::Test {
 protected:
  // The program starts in C:\work on 25 rows, so the bottom row is 25 and a relative name is
  // looked up in work.
  SourceLoopTest() : f(25, "work") {}
  // The keys are queued before the run because RunTolvar does not come back between them. An
  // exception other than these two passes through and fails the test. A second Start in the same
  // test runs on the same program state, console and files as the first.
  Ended Start(const std::vector<std::string>& tokens, const std::string& keys) {
    f.console.Type(keys);
    try {
      RunTolvar(*f.program, tokens, "");
    } catch (const ProgramEnd&) {
      return Ended::ByProgram;
    } catch (const KeyScriptEnded&) {
      return Ended::ScriptRanOut;
    }
  }
  State& s() { return f.program->state; }
  ProgramFixture f;
};

// The empty script stops at the first prompt, so the opening screen can be read. Leaving with Esc
// is tried on a second fixture, where ProgramEnd is expected directly.
TEST_F(SourceLoopTest, StartsWithTheSourcePromptAndEndsWithEsc) {
  EXPECT_EQ(Start({}, ""), Ended::ScriptRanOut);
  EXPECT_EQ(f.Line(1), " TOLVAR v4.00");
  EXPECT_TRUE(f.Highlighted(2, 40));
  EXPECT_TRUE(f.Highlighted(24, 40));
  EXPECT_EQ(f.Line(25), " Source: C:\\work\\*.*" + std::string(16, ' ') +
                            "[ENTER] - Other: any key - Exit:[ESC]");
  EXPECT_FALSE(f.Highlighted(25, 2));
  ProgramFixture g;
  g.console.Type("<Esc>");
  EXPECT_THROW(RunTolvar(*g.program, {}, ""), ProgramEnd);
}

// Esc in the browser brings a question first. The first run stops at that question, and the second
// adds one more Esc, which answers it and ends the program.
TEST_F(SourceLoopTest, EnterBrowsesAndEscFromTheBrowserAsksToExit) {
  f.tree.WriteFile("work/NEWS.TXT", "x\r\n");
  EXPECT_EQ(Start({}, "<Enter><Esc>"), Ended::ScriptRanOut);
  EXPECT_EQ(f.Line(3), " Directory: C:\\work\\");
  EXPECT_EQ(f.Line(25), " [ESC] to exit Tolvar, any other key to continue");
  EXPECT_TRUE(f.Highlighted(25, 2));
  EXPECT_EQ(Start({}, "<Enter><Esc><Esc>"), Ended::ByProgram);
}

// Leaving at a question of the index handling while a series is active ends the series:
// the browser shows the directory, as after leaving the viewer.
TEST_F(SourceLoopTest, EscAtAnIndexQuestionDuringASeriesReturnsToTheBrowser) {
  f.tree.WriteFile("work/NEWS.TXT", "From: a\r\n\r\n.\r\n");
  f.tree.WriteFile("work/NEWS.T_X", "no index\r\n");  // no index of NEWS.TXT: a question
  // Esc is the last key of the script. ScriptRanOut therefore proves that the program went on and
  // asked for another key, where Esc at the source prompt would have ended it.
  EXPECT_EQ(Start({"/sr-C:\\work\\BOX.1", "C:\\work\\NEWS.TXT"}, "x<Esc>"), Ended::ScriptRanOut);
  EXPECT_EQ(s().SeriesActive, 0);
  EXPECT_EQ(f.Line(3), " Directory: C:\\work\\");
  EXPECT_EQ(f.Text(24, 1, 9), " F3:sort ");
}

// A series switch of an unknown kind names no source: the browser comes, not the prompt
// over and over.
TEST_F(SourceLoopTest, ASeriesWithoutASourceEndsAndTheBrowserComes) {
  // The named file exists, so what is tested is the switch's kind and not a missing file.
  f.tree.WriteFile("work/BOX.1", "From: a\r\n");
  EXPECT_EQ(Start({"/sq-C:\\work\\BOX.1"}, "<Enter>"), Ended::ScriptRanOut);
  EXPECT_EQ(s().SeriesActive, 0);
  EXPECT_EQ(f.Line(3), " Directory: C:\\work\\");
}

// The leading x is the "any other key" of the source prompt and no part of the name: "xNOPE"
// refuses NOPE. A name that ends in a backslash can only be a directory, so its message speaks of
// a path alone.
TEST_F(SourceLoopTest, ATypedTargetThatDoesNotExistIsRefused) {
  EXPECT_EQ(Start({}, "xNOPE<Enter>"), Ended::ScriptRanOut);
  EXPECT_EQ(f.Line(25), " NOPE - no File or Path with that name !");
  EXPECT_EQ(f.console.Bells().back(), (Bell{800, 2}));
  ProgramFixture g(25, "work");
  g.console.Type("xC:\\nope\\<Enter>");
  EXPECT_THROW(RunTolvar(*g.program, {}, ""), KeyScriptEnded);
  EXPECT_EQ(g.Line(25), " C:\\nope\\ - no Path with that name !");
}

TEST_F(SourceLoopTest, TheTargetHintAndPromptAreShown) {
  EXPECT_EQ(Start({}, "x"), Ended::ScriptRanOut);
  EXPECT_EQ(f.Line(24), " Input [d:]\\path\\[filename.ext] *WITH* trailing '\\' backslash !");
  EXPECT_EQ(f.Line(25), " New Target:");
}

// "c:" becomes the pattern c:\*.* with the letter's case as typed, and the source prompt returns
// instead of the browser. The two blanks that end the compared text show that nothing follows the
// pattern.
TEST_F(SourceLoopTest, ADriveAloneStartsOverOnItsRoot) {
  EXPECT_EQ(Start({}, "xc:<Enter>"), Ended::ScriptRanOut);
  EXPECT_EQ(f.Text(25, 1, 17), " Source: c:\\*.*  ");
}

// The typed name has a forward slash, lower case and no closing backslash, yet it is found as the
// directory MAIL. The browser's heading keeps the typed case and adds the backslash.
TEST_F(SourceLoopTest, ATypedDirectoryOpensTheBrowserThere) {
  f.tree.WriteFile("MAIL/IN.TXT", "x\r\n");
  EXPECT_EQ(Start({}, "xC:/mail<Enter>"), Ended::ScriptRanOut);
  EXPECT_EQ(f.Line(3), " Directory: C:\\mail\\");
}

// However it is typed, the file is named with its drive and directory, as the browser and
// the command line name it.
TEST(SourceLoop, ATypedFileIsNamedWithItsDriveAndDirectory) {
  // The current directory is C:\mail. "..\mail\in.txt" therefore climbs to the root and comes
  // back, and "C:in.txt", a drive with no backslash after it, means in.txt in that directory.
  for (const char* typed :
       {"\\mail\\in.txt", "/MAIL/IN.TXT", "..\\mail\\in.txt", "c:\\mail\\in.txt", "C:in.txt"}) {
    ProgramFixture f(25, "mail");
    f.tree.WriteFile("MAIL/IN.TXT", "x\r\n");
    f.console.Type(std::string("x") + typed + "<Enter>");
    EXPECT_THROW(RunTolvar(*f.program, {}, ""), KeyScriptEnded) << typed;
    EXPECT_EQ(f.program->state.SourceFile, "C:\\MAIL\\IN.TXT") << typed;
    EXPECT_EQ(f.Line(24), " C:\\MAIL\\IN.TXT") << typed;
    EXPECT_TRUE(f.Line(25).starts_with(" Format: ")) << typed << f.Line(25);
  }
}

// A directory named without a closing backslash is first taken as a file that cannot be read. The
// message waits for a key, and the browser opens on the directory once it is answered.
TEST_F(SourceLoopTest, ACommandLineDirectoryIsReportedOnceThenBrowsed) {
  f.tree.WriteFile("MAIL/IN.TXT", "x\r\n");
  EXPECT_EQ(Start({"C:\\MAIL"}, ""), Ended::ScriptRanOut);
  EXPECT_EQ(f.Line(25), " Inaccessible Target Disk/File/Diretory !    [any key to continue]");
  f.console.Type(" ");
  EXPECT_EQ(Start({"C:\\MAIL"}, " "), Ended::ScriptRanOut);
  EXPECT_EQ(f.Line(3), " Directory: C:\\MAIL\\");
}

// In contrast to a bare directory, a pattern opens the browser without a message or a key.
TEST_F(SourceLoopTest, ACommandLinePatternOpensTheBrowserOnItsDirectory) {
  f.tree.WriteFile("MAIL/IN.TXT", "x\r\n");
  EXPECT_EQ(Start({"C:\\MAIL\\*.TXT"}, ""), Ended::ScriptRanOut);
  EXPECT_EQ(f.Line(3), " Directory: C:\\MAIL\\");
}

TEST_F(SourceLoopTest, ACommandLineFileGoesToTheFormatMenu) {
  f.tree.WriteFile("MAIL/IN.TXT", "x\r\n");
  EXPECT_EQ(Start({"C:\\MAIL\\IN.TXT"}, ""), Ended::ScriptRanOut);
  EXPECT_EQ(f.Line(24), " C:\\MAIL\\IN.TXT");
  EXPECT_EQ(f.Line(25),
            " Format: Mail/News (Folder)  Ok:[any key]   Toggle:[SPace]   Select new: [ESC]");
}

// The menu offers first the type the file shows itself to be; that type stays in force only
// once it is accepted.
TEST(FormatMenu, OffersAFileAsWhatItShowsItselfToBe) {
  const std::string page = "<!DOCTYPE html>\r\n<HTML><HEAD><TITLE>t</TITLE></HEAD>\r\n";
  // The first line has "From" with no colon, the separator line of an mbox file, and is offered as
  // Mail-fuzzy. A "From:" header, as in the fourth case below, is offered as Mail/News.
  const std::string mbox = "From a@example.org Mon Dec  7 10:00:00 2026\nSubject: s\n\nx\n";
  struct Case {
    std::string content;
    std::string keys;
    std::string offered;  // the menu's type as first shown; "" when not looked at
    SourceType after;     // the type in force afterwards
  };
  // With no keys the menu is still open, and the state already holds the offered type. Esc at once
  // puts NewsMail back, while a type picked with Enter in the toggle list outlives a later Esc. An
  // <html> that comes after other text, as in the fourth case, does not make a page, but leading
  // blanks before the tag do no harm.
  const std::vector<Case> cases = {
      {page, "", "Text HTML/ASCII     ", SourceType::Html},
      {"  <html lang=en>\n<body>x</body></html>\n", "", "Text HTML/ASCII     ", SourceType::Html},
      {mbox, "", "Mail-fuzzy,-Digest  ", SourceType::Fuzzy},
      {"From: a\r\n\r\nx <html>\r\n", "", "Mail/News (Folder)  ", SourceType::NewsMail},
      {page, "<Esc>", "", SourceType::NewsMail},  // given up at once: not taken
      {mbox, "<Esc>", "", SourceType::NewsMail},
      {page, " <Enter><Esc>", "", SourceType::Html},  // chosen in the toggle list
  };
  for (const Case& c : cases) {
    ProgramFixture g;
    g.tree.WriteFile("IN.HTM", c.content);
    g.console.Type(c.keys);
    EXPECT_THROW(RunTolvar(*g.program, {"C:\\IN.HTM"}, ""), KeyScriptEnded) << c.keys;
    EXPECT_EQ(SourceTypeOf(g.program->state), c.after) << c.content << c.keys;
    // In the Esc cases the program has moved past the menu, so row 25 no longer shows the offered
    // type.
    if (c.offered.empty()) continue;
    EXPECT_EQ(g.Line(25),
              " Format: " + c.offered + "Ok:[any key]   Toggle:[SPace]   Select new: [ESC]")
        << c.content;
  }
}

TEST_F(SourceLoopTest, TheToggleListCyclesTheTypes) {
  struct Case {
    const char* keys;
    const char* line;
  };
  // The space opens the list and x steps on. Four steps lead from Mail/News through poor-format,
  // series and Html back to Mail/News. Enter takes the type shown: after one step the format menu
  // returns with it, after two the question for the kind of series follows.
  for (const Case& c :
       {Case{" ", " Source file: Mail/News format - [ENTER] to read, other key to toggle mode"},
        Case{" x", " Source file: poor-format MAIL - [ENTER] to read, other key to toggle mode"},
        Case{" xx", " Source: (Mail-)File series - [ENTER] to read, other key to toggle mode"},
        Case{" xxx",
             " Source file: Html or ASCII/Text - [ENTER] to read, other key to toggle mode"},
        Case{" xxxx", " Source file: Mail/News format - [ENTER] to read, other key to toggle mode"},
        Case{" x<Enter>",
             " Format: Mail-fuzzy,-Digest  Ok:[any key]   Toggle:[SPace]   Select new: [ESC]"},
        Case{" xx<Enter>",
             " File SERIES / use: - SAME ROOT name: [R] - SAME EXTension: [E] - ALL: [*]"}}) {
    ProgramFixture g;
    g.tree.WriteFile("IN.TXT", "x\r\n");
    g.console.Type(c.keys);
    EXPECT_THROW(RunTolvar(*g.program, {"C:\\IN.TXT"}, ""), KeyScriptEnded);
    EXPECT_EQ(g.Line(25), c.line) << c.keys;
  }
}

TEST_F(SourceLoopTest, AfterReadingTheBrowserShowsTheFilesDirectoryWithItsCursor) {
  for (const char* name : {"A.TXT", "B.TXT", "C.TXT"})
    f.tree.WriteFile(std::string("work/") + name, "x\r\n");
  // Browse, choose C.TXT, accept the format, leave the viewer: the browser returns on C.TXT.
  EXPECT_EQ(Start({}, "<Enter><Down><Down><Down><Down><Enter>o<Esc>"), Ended::ScriptRanOut);
  EXPECT_EQ(f.Line(3), " Directory: C:\\work\\");
  // "." and ".." stand in rows 4 and 5 and the files start in row 6, so C.TXT, the third, is in
  // row 8. Four Downs from "." reach the same row.
  EXPECT_TRUE(f.Highlighted(8, 1));
  EXPECT_EQ(f.Text(8, 1, 5), "C    ");
}

// The file given up is dropped: the prompt offers the pattern *.* and not IN.TXT.
TEST_F(SourceLoopTest, FormatMenuEscReturnsToTheSourcePrompt) {
  f.tree.WriteFile("work/IN.TXT", "x\r\n");
  EXPECT_EQ(Start({"C:\\work\\IN.TXT"}, "<Esc>"), Ended::ScriptRanOut);
  EXPECT_EQ(f.Text(25, 1, 20), " Source: C:\\work\\*.*");
}

// The switch names one file, and the r kind widens it to the files of the same root: BOX.1 becomes
// BOX.*.
TEST_F(SourceLoopTest, ASeriesFromTheCommandLineIsConfirmedFirst) {
  f.tree.WriteFile("MAIL/BOX.1", "x\r\n");
  EXPECT_EQ(Start({"/sr-C:\\MAIL\\BOX.1"}, ""), Ended::ScriptRanOut);
  EXPECT_EQ(f.Line(25), " Source: C:\\MAIL\\BOX.*" + std::string(19, ' ') +
                            "[ENTER] - Other: any key - Exit:[ESC]");
  ProgramFixture g;
  g.tree.WriteFile("MAIL/BOX.1", "x\r\n");
  g.console.Type("x");  // another choice: the browser on the current directory
  EXPECT_THROW(RunTolvar(*g.program, {"/sr-C:\\MAIL\\BOX.1"}, ""), KeyScriptEnded);
  EXPECT_EQ(g.Line(3), " Directory: C:\\MAIL\\");
}

// Enter confirms the series and opens BOX.1, and Right goes on to BOX.2. OTHER does not match
// BOX.*, hence "2 of 2" with three files in the directory.
TEST_F(SourceLoopTest, ACommandLineSeriesIsReadFileByFile) {
  f.tree.WriteFile("MAIL/BOX.1", "From: one\r\n");
  f.tree.WriteFile("MAIL/BOX.2", "From: two\r\n");
  f.tree.WriteFile("MAIL/OTHER", "From: other\r\n");
  EXPECT_EQ(Start({"/sr-C:\\MAIL\\BOX.1"}, "<Enter><Right>"), Ended::ScriptRanOut);
  EXPECT_EQ(f.Line(1), "From: two");
  EXPECT_EQ(f.Text(25, 1, 45), " File# 2  of 2  Type: File-Series  File: C:\\M");
}

// An empty file (an empty mailbox) is told, and its own directory browsed, whether typed,
// chosen in the browser or given on the command line.
TEST_F(SourceLoopTest, AnEmptyFileIsToldAndItsDirectoryBrowsed) {
  struct Case {
    std::vector<std::string> tokens;
    const char* keys;
  };
  for (const Case& c :
       {Case{{}, "xC:\\work\\MAIL\\EMPTY.TXT<Enter>"}, Case{{"C:\\work\\MAIL\\EMPTY.TXT"}, ""},
        Case{{"C:\\work\\MAIL\\*.*"}, "<Down><Down><Enter>"}}) {
    ProgramFixture g(25, "work");
    g.tree.WriteFile("work/MAIL/EMPTY.TXT", "");
    g.console.Type(c.keys);
    EXPECT_THROW(RunTolvar(*g.program, c.tokens, ""), KeyScriptEnded);
    EXPECT_EQ(g.Line(25), " File C:\\work\\MAIL\\EMPTY.TXT is empty !   [any key to continue]")
        << c.keys;
    EXPECT_EQ(g.console.Bells(), (std::vector<Bell>{{800, 2}})) << c.keys;
    g.console.Type("x");
    // The script ended while the message was waiting, so the loop is entered again on the state
    // left behind, without the command line being read a second time. The browser must show the
    // file's directory, work\MAIL, and not the current one, work.
    EXPECT_THROW(SourceLoop(*g.program).Run(), KeyScriptEnded);
    EXPECT_EQ(g.Line(3), " Directory: C:\\work\\MAIL\\") << c.keys;
  }
}

// A relative name, with "\\" as DOS writes it or "/" as the host does, is read in the current
// directory: the file, its index with the marks, and the directory browsed afterwards.
TEST_F(SourceLoopTest, ARelativeNameIsTheSameFileItsIndexAndItsDirectory) {
  for (const char* name : {"w\\NEWS.TXT", "w/NEWS.TXT"}) {
    ProgramFixture g(25, "work");
    g.tree.WriteFile("work/w/NEWS.TXT", testing::Mails(3));
    g.console.Type("<Enter><Del><Esc>");
    // The name goes through CommandTokens, unlike the ready-made tokens of the other tests,
    // because the slash a host user types has to be handled too. Enter accepts the format, Del
    // marks the first mail and Esc leaves the viewer.
    EXPECT_THROW(RunTolvar(*g.program, CommandTokens({name}, *g.files, g.env), ""), KeyScriptEnded);
    EXPECT_EQ(g.console.Bells(), (std::vector<Bell>{{400, 2}})) << name;  // the mark, no error
    EXPECT_EQ(g.Line(3), " Directory: C:\\work\\w\\") << name;
    // The index lies beside the file, with the middle letter of the extension replaced: TXT gives
    // T_X. Reading it from the disk proves that the mark was saved in w and not in the current
    // directory.
    const std::string index = g.tree.ReadFile("work/w/NEWS.T_X");
    EXPECT_EQ(index.substr(MarkCodeOffset(1), 3), "-d-") << name;
  }
}

// The console has 25 rows, so 43 cannot be shown. The x answers the message, after which the
// program ends.
TEST_F(SourceLoopTest, ScreenHeightSwitchBeyondTheTerminalEndsTheProgram) {
  EXPECT_EQ(Start({"/v-43"}, "x"), Ended::ByProgram);
  EXPECT_EQ(f.console.Bells().front(), (Bell{800, 2}));
  EXPECT_EQ(f.Line(2), " (TOLVAR / Command Line:) Invalid Screen Length Switch given !");
  EXPECT_EQ(f.Line(3), " [press any key to exit to DOS]");
}

// Neither file is written by the test: the two names conflict whether or not the files exist.
TEST_F(SourceLoopTest, TwoSourceNamesEndTheProgram) {
  EXPECT_EQ(Start({"A.TXT", "B.TXT"}, "x"), Ended::ByProgram);
  EXPECT_EQ(f.Line(25), " Two conflicting source files given ! Restart please. [press any key]");
}

TEST_F(SourceLoopTest, QuestionMarkShowsTheInformationScreen) {
  EXPECT_EQ(Start({"?"}, ""), Ended::ScriptRanOut);
  EXPECT_EQ(f.Line(25), " Press any key to continue / [ESC] to return to DOS");
  EXPECT_EQ(Start({"?"}, "<Esc>"), Ended::ByProgram);
}

TEST_F(SourceLoopTest, InvertedVideoSwapsTheStartColours) {
  EXPECT_EQ(Start({"/i"}, ""), Ended::ScriptRanOut);
  EXPECT_EQ(s().ForeColor, 7);
  EXPECT_EQ(s().BackColor, 0);
  // Column 2 of row 1 holds the T of " TOLVAR v4.00", which shows that the swapped colours reach
  // the screen as well as the state.
  EXPECT_EQ(f.console.At(1, 2), (Cell{'T', 7, 0}));
}

}  // namespace
}  // namespace tolvar
