/*
 * Checks how DOS colour numbers reach a curses terminal. CursesColor converts one number,
 * ChooseColorDepth picks a depth from what the terminal can set, and LookOf joins a foreground, a
 * background and that depth into the colours, bold and reverse of a cell.
 */
#include "platform/terminal_colors.h"

#include <gtest/gtest.h>

namespace tolvar {
namespace {

TEST(TerminalColors, DosColoursMapToCursesColours) {
  // Blue and red swap their bits: DOS 1 becomes 4, 4 becomes 1 and 3 becomes 6, while 5 stays 5.
  // The second half repeats the first, as the bright bit is dropped unless asked for: 9 gives 4,
  // or 12 with the flag.
  const short expected[16] = {0, 4, 2, 6, 1, 5, 3, 7, 0, 4, 2, 6, 1, 5, 3, 7};
  for (int dos = 0; dos < 16; ++dos) {
    EXPECT_EQ(CursesColor(dos), expected[dos]) << dos;
    EXPECT_EQ(CursesColor(dos, true), expected[dos] + (dos >= 8 ? 8 : 0)) << dos;
  }
}

TEST(TerminalColors, DepthFollowsTheColoursTheTerminalCanSet) {
  EXPECT_EQ(ChooseColorDepth(true, 256), ColorDepth::kFull);
  EXPECT_EQ(ChooseColorDepth(true, 16), ColorDepth::kFull);
  EXPECT_EQ(ChooseColorDepth(true, 8), ColorDepth::kEight);
  EXPECT_EQ(ChooseColorDepth(true, 2), ColorDepth::kNone);
  EXPECT_EQ(ChooseColorDepth(true, -1), ColorDepth::kNone);  // no count at all
  EXPECT_EQ(ChooseColorDepth(false, 256), ColorDepth::kNone);
}

// Every colour combination goes out in its own colours: the background without its bright
// bit, the foreground bright where the depth has bright colours and in bold where it has not.
TEST(TerminalColors, EachDepthGivesEveryCombinationItsColours) {
  for (int fg = 0; fg < 16; ++fg) {
    for (int bg = 0; bg < 16; ++bg) {
      const auto f = static_cast<uint8_t>(fg), b = static_cast<uint8_t>(bg);
      EXPECT_EQ(LookOf(f, b, ColorDepth::kFull),
                (CellLook{CursesColor(fg, true), CursesColor(bg & 7), false, false}))
          << fg << "," << bg;
      EXPECT_EQ(LookOf(f, b, ColorDepth::kEight),
                (CellLook{CursesColor(fg & 7), CursesColor(bg & 7), fg >= 8, false}))
          << fg << "," << bg;
    }
  }
}

TEST(TerminalColors, WithoutColoursLightBackgroundsAreReversed) {
  struct Case {
    int fg, bg;
    bool reverse;
  };
  // Equal colours, as 7 on 7, are not reversed. The -1 below means that the look names no colour.
  for (const Case& c : {Case{0, 7, true}, Case{7, 0, false}, Case{15, 1, false}, Case{1, 7, true},
                        Case{0, 3, true}, Case{14, 6, false}, Case{7, 7, false}}) {
    CellLook look =
        LookOf(static_cast<uint8_t>(c.fg), static_cast<uint8_t>(c.bg), ColorDepth::kNone);
    EXPECT_EQ(look.reverse, c.reverse) << c.fg << " on " << c.bg;
    EXPECT_EQ(look.fg, -1);
    EXPECT_EQ(look.bg, -1);
    EXPECT_FALSE(look.bold);
  }
}

}  // namespace
}  // namespace tolvar
