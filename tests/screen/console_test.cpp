/*
 * Pins down how the headless console lays characters into its grid of cells and how its line
 * editor reacts to scripted keys. Each test builds its own console, so no state passes between
 * them. Keys are queued with Type before ReadLine or ReadAnswer is called, since those calls take
 * their input from the queue. Rows and columns count from 1 but the strings of RowText count from
 * 0, so column 5 is found at index 4.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/headless_console.h"

namespace tolvar {
namespace {

TEST(Console, PrintsAtTheCursorInTheCurrentColours) {
  HeadlessConsole console;
  console.SetColor(0, 7);
  // Clearing fills the cells with blanks in the colours of that moment, 0 on 7, which is how
  // column 8 can later be told from the printed text in 7 on 0.
  console.ClearScreen();
  console.SetColor(7, 0);
  console.PrintAt(3, 5, "abc");
  EXPECT_EQ(console.RowText(3).substr(4, 3), "abc");
  EXPECT_EQ(console.At(3, 5), (Cell{'a', 7, 0}));
  EXPECT_EQ(console.At(3, 8), (Cell{' ', 0, 7}));
  EXPECT_EQ(console.CursorColumn(), 8);
}

TEST(Console, LocateFailsOutsideTheDisplay) {
  HeadlessConsole console(25);
  EXPECT_TRUE(console.Locate(25, 80));
  EXPECT_FALSE(console.Locate(26, 1));
  EXPECT_FALSE(console.Locate(1, 81));
  // The two refused calls leave the cursor where the first one put it.
  EXPECT_EQ(console.CursorRow(), 25);
}

TEST(Console, AFullBottomRowDoesNotScrollUntilTheNextCharacter) {
  HeadlessConsole console(3);
  console.PrintAt(1, 1, "top");
  // Eighty characters end exactly in column 80 of the last row. The scroll waits for one more
  // character: "y" then pushes "top" out, moves the x row up to row 2 and starts row 3.
  console.PrintAt(3, 1, std::string(80, 'x'));
  EXPECT_EQ(console.RowText(1).substr(0, 3), "top");
  console.Print("y");
  EXPECT_EQ(console.RowText(1).substr(0, 3), "   ");
  EXPECT_EQ(console.RowText(2), std::string(80, 'x'));
  EXPECT_EQ(console.RowText(3)[0], 'y');
}

TEST(Console, ReadLineEditsAndEchoes) {
  struct Case {
    const char* keys;
    const char* answer;
  };
  // Esc empties the line and editing goes on, keys without an editing meaning such as F5 are
  // passed over, and Right at the end of the text does nothing.
  for (const Case& c : {Case{"abc<Enter>", "abc"}, Case{"abd<Backspace>c<Enter>", "abc"},
                        Case{"ac<Left>b<Enter>", "abc"}, Case{"xabc<Home><Del><Enter>", "abc"},
                        Case{"junk<Esc>abc<Enter>", "abc"}, Case{"<Enter>", ""},
                        Case{"ab<F5><C-Backspace>c<End><Right><Enter>", "abc"}}) {
    HeadlessConsole console;
    console.Locate(25, 2);
    console.Type(c.keys);
    EXPECT_EQ(console.ReadLine("Name: "), c.answer) << c.keys;
    // The prompt starts in column 2, hence index 1, and 6 is the length of "Name: ".
    EXPECT_EQ(console.RowText(25).substr(1, 6 + strlen(c.answer)),
              std::string("Name: ") + c.answer);
  }
}

TEST(Console, ReadLineScrollsALongAnswerSideways) {
  HeadlessConsole console;
  console.Locate(25, 70);
  std::string typed(30, 'a');
  typed += "z";
  console.Type(typed + "<Enter>");
  EXPECT_EQ(console.ReadLine("> "), typed);
  // The prompt takes columns 70 and 71, which leaves nine cells for 31 typed characters. The view
  // slides to the end: seven a's, the z and a blank under the cursor.
  EXPECT_EQ(console.RowText(25).substr(71, 9), "aaaaaaaz ");  // the last cell holds the cursor
  EXPECT_EQ(console.CursorColumn(), 80);
}

TEST(Console, CellsHoldCharactersAndAWideOneTakesTwoColumns) {
  HeadlessConsole console;
  // The literal is split after \x9F because the "e" would otherwise be read as one more hex digit.
  console.PrintAt(1, 1,
                  "Gr\xC3\xBC\xC3\x9F"
                  "e \xE6\x97\xA5!");  // a host name in UTF-8
  // Twelve is a count of bytes: ü and ß take two each and 日 takes three, while on the grid the
  // text covers nine columns.
  EXPECT_EQ(console.RowUtf8(1).substr(0, 12), "Grüße 日!");
  EXPECT_EQ(console.At(1, 3).ch, U'ü');
  EXPECT_EQ(console.At(1, 7).width, 2);
  EXPECT_EQ(console.At(1, 8).width, 0);
  EXPECT_EQ(console.At(1, 9).ch, U'!');
  EXPECT_EQ(console.CursorColumn(), 10);
  // The program's own CP437 texts keep their glyphs.
  console.PrintAt(2, 1, "\xFE\xFE\x18\xC4");
  EXPECT_EQ(console.RowUtf8(2).substr(0, 12), "■■↑─");
  EXPECT_EQ(console.RowText(2).substr(0, 4), "\xFE\xFE\x18\xC4");
}

TEST(Console, AWideCharacterNeverBreaksTheRow) {
  HeadlessConsole console;
  console.PrintAt(1, 79, std::u32string_view(U"a日b"));
  EXPECT_EQ(console.At(1, 79).ch, U'a');
  // 日 needs two columns and only column 80 is left, so a blank stands in for it and "b" goes on in
  // the next row.
  EXPECT_EQ(console.At(1, 80), (Cell{U' ', 7, 0}));
  EXPECT_EQ(console.At(2, 1).ch, U'b');
}

TEST(Console, OverwritingHalfAWideCharacterBlanksItsOtherHalf) {
  HeadlessConsole console;
  console.PrintAt(1, 1, std::u32string_view(U"日本"));
  // 日 covers columns 1 and 2, 本 covers 3 and 4. Writing into column 2 blanks column 1, and writing
  // into column 3 blanks column 4, which becomes an ordinary cell of width 1 again.
  console.PrintAt(1, 2, "x");
  EXPECT_EQ(console.RowUtf8(1).substr(0, 5), " x本");
  console.PrintAt(1, 3, "y");
  EXPECT_EQ(console.RowUtf8(1).substr(0, 4), " xy ");
  EXPECT_EQ(console.At(1, 4).width, 1);
}

TEST(Console, ACombiningMarkGoesOverTheCharacterBeforeIt) {
  HeadlessConsole console;
  console.PrintAt(1, 1, std::u32string_view(U"e\u0301t"));
  EXPECT_EQ(console.At(1, 1).mark, U'\u0301');
  EXPECT_EQ(console.At(1, 2).ch, U't');
  console.PrintAt(2, 1, std::u32string_view(U"\u0301a"));  // nothing before it: dropped
  EXPECT_EQ(console.At(2, 1), (Cell{U'a', 7, 0}));
}

TEST(Console, ReadAnswerGivesUpOnEscapeAtAnEmptyLine) {
  struct Case {
    const char* keys;
    std::optional<std::string> answer;
  };
  // A first Esc on a filled line only empties it; the next one gives up. Enter on an empty line is
  // an answer, the empty string, and must stay distinct from no answer.
  for (const Case& c : {Case{"<Esc>", std::nullopt}, Case{"ab<Esc><Esc>", std::nullopt},
                        Case{"ab<Esc>c<Enter>", "c"}, Case{"<Enter>", ""}}) {
    HeadlessConsole console;
    console.Type(c.keys);
    EXPECT_EQ(console.ReadAnswer("? "), c.answer) << c.keys;
  }
}

TEST(Console, ADisplayMadeSmallerKeepsItsRowsForWhenItGrowsAgain) {
  HeadlessConsole console(25);
  console.Resize(20);
  EXPECT_EQ(console.DisplayRows(), 20);
  EXPECT_EQ(console.Rows(), 25);
  EXPECT_TRUE(console.Locate(25, 1));  // the screen is still drawn whole
  console.Print("status");
  console.Resize(30);
  EXPECT_EQ(console.Rows(), 30);
  EXPECT_EQ(console.RowText(25).substr(0, 6), "status");
}

}  // namespace
}  // namespace tolvar
