/*
 * Drives RunKeyCheck, a screen that names the keys pressed until Esc comes twice in a row, on a
 * console without a display. The tests queue keys with Type(), run the screen and then read the
 * cells it left. A script has to end with two escapes, since running out of keys throws
 * KeyScriptEnded. The last key stands on the bottom row, and the earlier ones move up a log above
 * it.
 */
#include "start/key_check.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/headless_console.h"

namespace tolvar {
namespace {

std::string Trimmed(std::string text) {
  // For a blank row find_last_not_of gives npos, and npos + 1 is 0, so the whole text is erased.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

TEST(KeyCheck, ShowsTitleAndBarInNormalAndHighlightColours) {
  HeadlessConsole console;
  console.Type("<Esc><Esc>");
  RunKeyCheck(console);
  EXPECT_EQ(Trimmed(console.RowText(1)), " TOLVAR v4.00 - key check");
  EXPECT_EQ(Trimmed(console.RowText(2)),
            " Press keys to see how TOLVAR reads them - ESC twice leaves");
  EXPECT_EQ(console.At(1, 2), (Cell{'T', 0, 7}));
  // Column 80 lies past the text, so the highlight, 7 on 0, has to fill the row.
  EXPECT_EQ(console.At(2, 80), (Cell{' ', 7, 0}));
  EXPECT_EQ(console.At(25, 80), (Cell{' ', 7, 0}));
  EXPECT_EQ(console.At(3, 1), (Cell{' ', 0, 7}));
}

TEST(KeyCheck, ShowsTheLastKeyOnTheBottomRowAndTheOnesBeforeItAboveOnce) {
  HeadlessConsole console;
  console.Type("<C-F5>a<C-Backspace><Esc><Esc>");
  RunKeyCheck(console);
  EXPECT_EQ(Trimmed(console.RowText(22)), " Ctrl+F5  NUL 98");
  EXPECT_EQ(Trimmed(console.RowText(23)), " a  97");
  EXPECT_EQ(Trimmed(console.RowText(24)), " Ctrl+Backspace  127");
  // The second Esc leaves without being shown; otherwise Esc would stand on row 24 too.
  EXPECT_EQ(Trimmed(console.RowText(25)), " Esc  27");
  EXPECT_EQ(console.At(24, 2).bg, 7);
  EXPECT_EQ(console.At(25, 2), (Cell{'E', 7, 0}));
  EXPECT_EQ(Trimmed(console.RowText(21)), "");
}

TEST(KeyCheck, OnlyTwoEscapesInARowLeave) {
  HeadlessConsole console;
  // The x breaks the pair, so the screen asks for a fourth key and the script ends in the
  // exception.
  console.Type("<Esc>x<Esc>");
  EXPECT_THROW(RunKeyCheck(console), KeyScriptEnded);
  EXPECT_EQ(Trimmed(console.RowText(25)), " Esc  27");
  EXPECT_EQ(Trimmed(console.RowText(24)), " x  120");
  EXPECT_EQ(Trimmed(console.RowText(23)), " Esc  27");
}

TEST(KeyCheck, ScrollsTheLogWhenItIsFull) {
  HeadlessConsole console(10);  // log rows 4 to 9
  // Eight letters and an Esc: Esc takes row 10 and the six log rows hold c to h, a and b having
  // scrolled off.
  for (char c = 'a'; c <= 'h'; ++c) console.Type(std::string(1, c));
  console.Type("<Esc><Esc>");
  RunKeyCheck(console);
  EXPECT_EQ(Trimmed(console.RowText(4)), " c  99");
  EXPECT_EQ(Trimmed(console.RowText(9)), " h  104");
  EXPECT_EQ(Trimmed(console.RowText(10)), " Esc  27");
  EXPECT_EQ(Trimmed(console.RowText(3)), "");
}

TEST(KeyCheck, LeavesNormalColoursAndTheCursorAsItWas) {
  HeadlessConsole console;
  console.Type("<F1><Esc><Esc>");
  RunKeyCheck(console);
  // The bottom row is drawn highlighted, so the colours have to be set back before the return.
  EXPECT_EQ(console.Foreground(), 0);
  EXPECT_EQ(console.Background(), 7);
  EXPECT_TRUE(console.CursorVisible());
}

TEST(KeyCheck, FollowsAChangeOfScreenSize) {
  // The size changes while the screen waits; its next drawing uses the new bottom row.
  struct ResizingConsole : HeadlessConsole {
    using HeadlessConsole::HeadlessConsole;
    Key WaitKey() override {
      // The second wait comes when "a" is already on row 25, and the resize happens before F2 is
      // handed over. The next drawing has to bring "a" into the log above row 15.
      if (++reads == 2) Resize(15);
      return HeadlessConsole::WaitKey();
    }
    int reads = 0;
  } resizing(25);
  resizing.Type("a<F2><Esc><Esc>");
  RunKeyCheck(resizing);
  EXPECT_EQ(resizing.DisplayRows(), 15);
  EXPECT_EQ(Trimmed(resizing.RowText(13)), " a  97");
  EXPECT_EQ(Trimmed(resizing.RowText(14)), " F2  NUL 60");
  EXPECT_EQ(Trimmed(resizing.RowText(15)), " Esc  27");
}

}  // namespace
}  // namespace tolvar
