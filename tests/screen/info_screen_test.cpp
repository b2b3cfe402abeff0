/*
 * Checks the help screen against its full text, row by row, along with its colours and what each
 * kind of key does at its prompt. The fixture builds a whole program around a headless console,
 * and derived fixtures change only the number of rows. A test either lets the key script run dry,
 * which stops the screen at its prompt for reading, or queues a key first and looks at how the
 * call ends.
 */
#include "settings/info_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless_console.h"
#include "program/program.h"

namespace tolvar {
namespace {

DriveMap RootDrive() {
  DriveMap drives;
  drives.Map('C', "/");
  return drives;
}

// Three colour pairs are kept apart so that a mix-up shows: 14 on 4 in force at the call, 1 on 3
// as the program's normal colours, and 3 on 1, the normal pair swapped, as the highlight.
class InfoScreenTest : public ::testing::Test {
 protected:
  explicit InfoScreenTest(int rows = 25)
      : console(rows),
        files(RootDrive(), "/"),
        shell(Environment()),
        devices(Environment()),
        program(console, files, shell, devices) {
    program.state.ForeColor = 1;
    program.state.BackColor = 3;
    console.SetColor(14, 4);  // the colours in force when the screen is called
  }

  // Draws the screen and stops at its key prompt, leaving it on the grid.
  void ShowUntilThePrompt() { EXPECT_THROW(InfoScreen(program), KeyScriptEnded); }

  // The highlight has to reach across the whole row, so the prompt is padded to 80 columns and the
  // colours are compared in each of them.
  void ExpectPromptOnRow(int row) {
    const std::string prompt = "Press any key to continue / [ESC] to return to DOS ";
    std::string expected = " " + prompt;
    expected.resize(80, ' ');
    EXPECT_EQ(console.RowText(row), expected);
    for (int column = 1; column <= 80; ++column) {
      EXPECT_EQ(console.At(row, column).fg, 3) << column;
      EXPECT_EQ(console.At(row, column).bg, 1) << column;
    }
  }

  // Members are built in the order declared here, so the program must stay last: its constructor
  // is given the four others.
  HeadlessConsole console;
  DosFiles files;
  Shell shell;
  Devices devices;
  Program program;
};

// RowText returns the full width of a row, so expected texts need their trailing blanks.
std::string Padded(std::string text) {
  text.resize(80, ' ');
  return text;
}

// One blank and 78 line characters make 79 columns; the padding adds the blank in column 80.
const std::string kRule = Padded(" " + std::string(78, '\xC4'));

// Rows 1 to 24, with row r at index r - 1; row 25 belongs to the prompt. It uses kRule, which must
// be defined above it because namespace-scope objects in a file are initialized in order of
// definition.
const std::vector<std::string> kExpectedRows = {
    kRule,
    Padded(" TOLVAR v4.00"),
    kRule,
    Padded(" ===========    DOS text mode reader for mail and newsgroup files,  Html pages"),
    Padded(" TOLVAR.exe    and other text files: to browse items or files series, copy or"),
    Padded(" ===========    edit copied text to reply mail or to save (parts of) files."),
    Padded("                Please read TOLVAR.DOC for details !"),
    Padded(""),
    Padded(" DOS COMMAND LINE SWITCHES useable:"),
    Padded(" /i = re-/invert screen video"),
    Padded(" /v-nn = set default 25-line screen rows to NN lines"),
    Padded(" /m = fuzzy fromatted eMail-files WITHOUT a period-line at the end of an item"),
    Padded(" /n = Newsgroup (default); regular formatted eMail/Newsgroup message files"),
    Padded(" /h = Html-Page, or Text if no mark-up found (no Header information is read)"),
    Padded(" /sX- = File-Series with either 'LoadFile.*' or '*.Ext' given with DOS call"),
    Padded("       X = e (extension), r (root filename), * (all in a DIR)"),
    Padded(" /t = set Reply filenames for Netmail (default is those for Nettamer)"),
    Padded(" /z = purge ^Z char (use *ONLY* with text/mail files !!! read the DOC !!!)"),
    Padded(" /w-nn = displayed line width nn chars /l-nn = Reply formatted lines nn chars"),
    Padded(" /c-x = characters of items: x = auto (default), cp437, utf-8 or latin-1"),
    Padded(" [d:\\path\\]FileName.Ext = Source file(s) (or wildcards) - no switch char.(/)!"),
    kRule,
    Padded(""),
    Padded(""),
};

TEST_F(InfoScreenTest, ShowsTheTextInTheCurrentColoursAndThePromptHighlighted) {
  ShowUntilThePrompt();
  for (int row = 1; row <= 24; ++row) {
    EXPECT_EQ(console.RowText(row), kExpectedRows[row - 1]) << "row " << row;
    // The expected cell borrows the character found on the screen, so this line tests the colours;
    // the text was compared just above.
    EXPECT_EQ(console.At(row, 1), (Cell{console.At(row, 1).ch, 14, 4})) << "row " << row;
    EXPECT_EQ(console.At(row, 80), (Cell{' ', 14, 4})) << "row " << row;
  }
  ExpectPromptOnRow(25);
}

TEST_F(InfoScreenTest, EscEndsTheProgram) {
  console.Type("<Esc>");
  // Esc leaves by an exception rather than a return, and the prompt is still on the screen then.
  EXPECT_THROW(InfoScreen(program), ProgramEnd);
  ExpectPromptOnRow(25);
}

TEST_F(InfoScreenTest, AnyOtherKeyReturnsWithAScreenClearedInTheNormalColours) {
  for (const char* key : {"<Enter>", "x", "<F1>", "<C-Backspace>"}) {
    // The call before left the normal colours in force, so each round sets the caller's colours
    // again.
    console.SetColor(14, 4);
    console.Type(key);
    InfoScreen(program);
    // One key is enough, and the screen takes it from the queue.
    EXPECT_EQ(console.KeysLeft(), 0u) << key;
    EXPECT_EQ(console.Foreground(), 1) << key;
    EXPECT_EQ(console.Background(), 3) << key;
    for (int row = 1; row <= 25; ++row) {
      for (int column = 1; column <= 80; ++column) {
        ASSERT_EQ(console.At(row, column), (Cell{' ', 1, 3})) << key << " " << row << "," << column;
      }
    }
  }
}

// TEST_F needs a fixture that can be built without arguments, so the row count is fixed here.
class InfoScreenOnFiftyRows : public InfoScreenTest {
 protected:
  InfoScreenOnFiftyRows() : InfoScreenTest(50) {}
};

TEST_F(InfoScreenOnFiftyRows, UsesRowsOneToTwentyFiveOnly) {
  program.state.ScreenRows = 50;
  ShowUntilThePrompt();
  EXPECT_EQ(console.RowText(2), kExpectedRows[1]);
  EXPECT_EQ(console.RowText(22), kRule);
  // On a taller screen the prompt stays in row 25 instead of moving to the last row, and the rows
  // below are blank in the caller's colours.
  ExpectPromptOnRow(25);
  for (int row = 26; row <= 50; ++row) {
    EXPECT_EQ(console.RowText(row), Padded("")) << row;
    EXPECT_EQ(console.At(row, 1), (Cell{' ', 14, 4})) << row;
  }
}

class InfoScreenOnTwentyRows : public InfoScreenTest {
 protected:
  InfoScreenOnTwentyRows() : InfoScreenTest(20) {}
};

// The prompt takes row 20, so the texts meant for rows 20 to 24 are left out and the first 19 stay
// in place.
TEST_F(InfoScreenOnTwentyRows, DrawsWhatFitsAboveThePromptOnTheLastRow) {
  ShowUntilThePrompt();
  for (int row = 1; row <= 19; ++row) EXPECT_EQ(console.RowText(row), kExpectedRows[row - 1]);
  ExpectPromptOnRow(20);
}

// A terminal made smaller keeps its grid's rows; the prompt goes to the last row it shows.
TEST_F(InfoScreenOnFiftyRows, MadeSmallerDrawsWhatFitsAboveThePromptOnTheLastRowShown) {
  // The grid still has 50 rows after this, so a prompt placed by the grid's size would land in row
  // 25, below what the terminal shows.
  console.Resize(20);
  ShowUntilThePrompt();
  for (int row = 1; row <= 19; ++row) EXPECT_EQ(console.RowText(row), kExpectedRows[row - 1]);
  ExpectPromptOnRow(20);
}

}  // namespace
}  // namespace tolvar
