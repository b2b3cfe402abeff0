#include "platform/terminal_painter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tolvar {
namespace {

constexpr int kRows = 3;

// Control strings that show what they stand for.
TerminalStrings Strings(bool lastCellScrolls = false) {
  TerminalStrings strings;
  strings.lastCellScrolls = lastCellScrolls;
  strings.cursorTo = [](int row, int column) {
    return "<" + std::to_string(row) + "," + std::to_string(column) + ">";
  };
  strings.normal = "{N}";
  strings.bold = "{B}";
  strings.reverse = "{R}";
  strings.originalColors = "{O}";
  for (int i = 0; i < 16; ++i) strings.foreground[i] = "{F" + std::to_string(i) + "}";
  for (int i = 0; i < 8; ++i) strings.background[i] = "{b" + std::to_string(i) + "}";
  return strings;
}

// The terminal's widths: CJK ideographs two columns, combining accents none, and U+1F600
// one, where the grid gives it two.
int Columns(char32_t ch) {
  if (ch >= 0x4E00 && ch <= 0x9FFF) return 2;
  if (ch == 0x0301) return 0;
  return 1;
}

class TerminalPainterTest : public ::testing::Test {
 protected:
  explicit TerminalPainterTest(ColorDepth depth = ColorDepth::kFull, bool lastCellScrolls = false)
      : painter(Strings(lastCellScrolls), depth, Columns) {
    painter.SetTerminalSize(kRows, Console::kColumns);
    std::string ignored;
    painter.Paint({}, grid, ignored);  // the whole screen once
    shown = grid;
  }
  Cell& At(int row, int column) { return grid[(row - 1) * Console::kColumns + (column - 1)]; }
  void Put(int row, int column, std::u32string_view text) {
    for (char32_t ch : text) At(row, column++).ch = ch;
  }
  // What brings the terminal from `shown` to `grid`; then the grid is what it shows.
  std::string Paint() {
    std::string out;
    painter.Paint(shown, grid, out);
    shown = grid;
    return out;
  }

  TerminalPainter painter;
  std::vector<Cell> grid = std::vector<Cell>(kRows * Console::kColumns);
  std::vector<Cell> shown;
};

TEST_F(TerminalPainterTest, AnUnknownScreenIsSentWholeAndAnUnchangedOneNotAtAll) {
  std::string out;
  painter.Forget();
  painter.Paint({}, grid, out);
  const std::string blanks(Console::kColumns, ' ');
  EXPECT_EQ(out, "<0,0>{N}{F7}{b0}" + blanks + "<1,0>" + blanks + "<2,0>" + blanks);
  EXPECT_EQ(Paint(), "");
}

TEST_F(TerminalPainterTest, OnlyChangedCellsAreSentAndShortGapsBetweenThemAgain) {
  Put(2, 10, U"x");
  EXPECT_EQ(Paint(), "<1,9>x");
  Put(1, 1, U"a");
  Put(1, 6, U"b");   // four unchanged cells between: sent again
  Put(1, 20, U"c");  // far: a cursor move
  EXPECT_EQ(Paint(), "<0,0>a    b<0,19>c");
  // A run that the cursor already stands at needs no move.
  Put(1, 21, U"d");
  EXPECT_EQ(Paint(), "d");
  Put(1, 22, U"e");
  Put(2, 1, U"f");
  EXPECT_EQ(Paint(), "e<1,0>f");
}

TEST_F(TerminalPainterTest, ColoursChangeWhereCellsDifferAndAttributesGoOffAtOnce) {
  At(1, 1) = Cell{U'h', 0, 7};
  At(1, 2) = Cell{U'i', 0, 7};
  At(1, 3) = Cell{U'!', 15, 1};
  EXPECT_EQ(Paint(), "<0,0>{F0}{b7}hi{F15}{b4}!");
}

class EightColourPainterTest : public TerminalPainterTest {
 protected:
  EightColourPainterTest() : TerminalPainterTest(ColorDepth::kEight) {}
};

TEST_F(EightColourPainterTest, BrightIsBoldAndNormalTextSwitchesItOffWithTheColours) {
  At(1, 1) = Cell{U'B', 15, 0};
  At(1, 2) = Cell{U'n', 7, 0};
  EXPECT_EQ(Paint(), "<0,0>{B}B{N}{F7}{b0}n");
}

// Bold that could not be switched off again would spread over the cells after it.
TEST(TerminalPainterWithoutAttributesOff, BrightIsNotBoldAndLightBackgroundsAreNotReversed) {
  for (ColorDepth depth : {ColorDepth::kEight, ColorDepth::kNone}) {
    TerminalStrings strings = Strings();
    strings.normal.clear();
    TerminalPainter painter(strings, depth, Columns);
    painter.SetTerminalSize(1, Console::kColumns);
    std::vector<Cell> grid(Console::kColumns);
    grid[0] = Cell{U'B', 15, 0};
    grid[1] = Cell{U'r', 0, 7};
    std::string out;
    painter.Paint({}, grid, out);
    EXPECT_EQ(out.find("{B}"), std::string::npos) << out;
    EXPECT_EQ(out.find("{R}"), std::string::npos) << out;
    EXPECT_NE(out.find("B"), std::string::npos) << out;
  }
}

TEST_F(TerminalPainterTest, AWideCharacterIsSentWithBothItsHalvesAndMarksAfterTheirBase) {
  At(1, 5) = Cell{U'\u4E2D', 7, 0, 2};
  At(1, 6) = Cell{U' ', 7, 0, 0};
  At(1, 7) = Cell{U'e', 7, 0, 1, U'\u0301'};
  EXPECT_EQ(Paint(),
            "<0,4>\xE4\xB8\xAD"
            "e\xCC\x81");
  // A change of the right half alone sends the character from its left half.
  At(1, 6).fg = 3;
  EXPECT_EQ(Paint(), "<0,4>\xE4\xB8\xAD");
}

TEST_F(TerminalPainterTest, AWidthTheTerminalCountsOtherwiseShowsAReplacementInTheSameColumns) {
  At(1, 1) = Cell{U'\U0001F600', 7, 0, 2};
  At(1, 2) = Cell{U' ', 7, 0, 0};
  At(1, 3) = Cell{U'z', 7, 0, 1};
  EXPECT_EQ(Paint(), "<0,0>\xEF\xBF\xBD z");
}

TEST_F(TerminalPainterTest, RowsAndColumnsBeyondTheTerminalAreLeftAlone) {
  painter.SetTerminalSize(2, 60);
  Put(3, 1, U"gone");
  Put(1, 58, U"abcd");
  EXPECT_EQ(Paint(), "<0,57>abc");
  // A wide character that the edge would cut leaves a blank in the column that shows.
  At(2, 60) = Cell{U'\u4E2D', 7, 0, 2};
  At(2, 61) = Cell{U' ', 7, 0, 0};
  EXPECT_EQ(Paint(), "<1,59> ");
  painter.SetTerminalSize(2, 100);
  At(2, 80).ch = U'w';
  EXPECT_EQ(Paint(), "<1,79>w");
}

class ScrollingLastCellPainterTest : public TerminalPainterTest {
 protected:
  ScrollingLastCellPainterTest() : TerminalPainterTest(ColorDepth::kFull, true) {}
};

TEST_F(ScrollingLastCellPainterTest, TheBottomRightCellIsLeftAloneWhereWritingItScrolls) {
  painter.SetTerminalSize(2, Console::kColumns);
  Put(2, 79, U"yz");
  EXPECT_EQ(Paint(), "<1,78>y");
  painter.SetTerminalSize(2, 60);  // narrower: column 60 is the last
  Put(2, 58, U"abc");
  EXPECT_EQ(Paint(), "<1,57>ab");
  // A wide character over the last two cells would scroll too: its first column is blanked.
  At(2, 59) = Cell{U'\u4E2D', 7, 0, 2};
  At(2, 60) = Cell{U' ', 7, 0, 0};
  EXPECT_EQ(Paint(), "<1,58> ");
  At(1, 59) = Cell{U'\u4E2D', 7, 0, 2};  // on a row above it is sent
  At(1, 60) = Cell{U' ', 7, 0, 0};
  EXPECT_EQ(Paint(), "<0,58>\xE4\xB8\xAD");
  painter.SetTerminalSize(2, 100);  // wider: column 80 is not the last
  At(2, 80).ch = U'w';
  EXPECT_EQ(Paint(), "<1,79>w");
}

TEST_F(TerminalPainterTest, TheCursorMovesOnlyWhenItStandsElsewhereAndResetGivesTheTerminalsLook) {
  std::string out;
  painter.CursorTo(3, 5, out);
  painter.CursorTo(3, 5, out);
  EXPECT_EQ(out, "<2,4>");
  out.clear();
  painter.Reset(out);
  EXPECT_EQ(out, "{N}{O}");
  Put(1, 1, U"r");
  EXPECT_EQ(Paint(), "<0,0>{N}{F7}{b0}r");
}

TEST(TerminfoPadding, IsTakenOutAndOtherTextKept) {
  EXPECT_EQ(WithoutPadding("\x1B[%i%p1%d;%p2%dH$<5>"), "\x1B[%i%p1%d;%p2%dH");
  EXPECT_EQ(WithoutPadding("\x1B[m\x0F$<2>"), "\x1B[m\x0F");
  EXPECT_EQ(WithoutPadding("a$<2*/>b$<1.5>c"), "abc");
  EXPECT_EQ(WithoutPadding("$<x>$<>$<3"), "$<x>$<>$<3");
}

}  // namespace
}  // namespace tolvar
