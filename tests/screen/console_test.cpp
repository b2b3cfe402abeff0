#include <gtest/gtest.h>

#include "platform/headless_console.h"

namespace tolvar {
namespace {

TEST(Console, PrintsAtTheCursorInTheCurrentColours) {
  HeadlessConsole console;
  console.SetColor(0, 7);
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
  EXPECT_EQ(console.CursorRow(), 25);
}

TEST(Console, AFullBottomRowDoesNotScrollUntilTheNextCharacter) {
  HeadlessConsole console(3);
  console.PrintAt(1, 1, "top");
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
  for (const Case& c : {Case{"abc<Enter>", "abc"}, Case{"abd<Backspace>c<Enter>", "abc"},
                        Case{"ac<Left>b<Enter>", "abc"}, Case{"xabc<Home><Del><Enter>", "abc"},
                        Case{"junk<Esc>abc<Enter>", "abc"}, Case{"<Enter>", ""},
                        Case{"ab<F5><C-Backspace>c<End><Right><Enter>", "abc"}}) {
    HeadlessConsole console;
    console.Locate(25, 2);
    console.Type(c.keys);
    EXPECT_EQ(console.ReadLine("Name: "), c.answer) << c.keys;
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
  EXPECT_EQ(console.RowText(25).substr(71, 9), "aaaaaaaz ");  // the last cell holds the cursor
  EXPECT_EQ(console.CursorColumn(), 80);
}

}  // namespace
}  // namespace tolvar
