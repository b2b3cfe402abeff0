#include "platform/terminal_colors.h"

#include <gtest/gtest.h>

#include <set>

namespace tolvar {
namespace {

TEST(TerminalColors, DosColoursMapToCursesColours) {
  const short expected[16] = {0, 4, 2, 6, 1, 5, 3, 7, 0, 4, 2, 6, 1, 5, 3, 7};
  for (int dos = 0; dos < 16; ++dos) {
    EXPECT_EQ(CursesColor(dos), expected[dos]) << dos;
    EXPECT_EQ(CursesColor(dos, true), expected[dos] + (dos >= 8 ? 8 : 0)) << dos;
  }
}

TEST(TerminalColors, DepthFollowsColoursAndPairs) {
  EXPECT_EQ(ChooseColorDepth(true, 256, 65536), ColorDepth::kFull);
  EXPECT_EQ(ChooseColorDepth(true, 16, 256), ColorDepth::kFull);
  EXPECT_EQ(ChooseColorDepth(true, 256, 64), ColorDepth::kEight);
  EXPECT_EQ(ChooseColorDepth(true, 8, 64), ColorDepth::kEight);
  EXPECT_EQ(ChooseColorDepth(true, 8, 8), ColorDepth::kNone);
  EXPECT_EQ(ChooseColorDepth(false, 256, 65536), ColorDepth::kNone);
}

// Every colour combination gets a pair of its own, with the right colours.
void ExpectPairsCoverAllCombinations(ColorDepth depth, int foregrounds) {
  std::set<short> seen;
  std::vector<ColorPair> pairs = PairsOf(depth);
  for (int fg = 0; fg < 16; ++fg) {
    for (int bg = 0; bg < 16; ++bg) {
      CellLook look = LookOf(static_cast<uint8_t>(fg), static_cast<uint8_t>(bg), depth);
      if (fg < foregrounds && bg < 8) {
        EXPECT_TRUE(seen.insert(look.pair).second) << fg << "," << bg;
      }
      if (look.pair == 0) {
        EXPECT_EQ(depth, ColorDepth::kEight);
        EXPECT_EQ(fg & 7, 0);
        EXPECT_EQ(bg & 7, 7);
        continue;
      }
      bool found = false;
      for (const ColorPair& pair : pairs) {
        if (pair.pair != look.pair) continue;
        found = true;
        EXPECT_EQ(pair.fg, CursesColor(fg, depth == ColorDepth::kFull)) << fg << "," << bg;
        EXPECT_EQ(pair.bg, CursesColor(bg & 7)) << fg << "," << bg;
      }
      EXPECT_TRUE(found) << fg << "," << bg;
    }
  }
}

TEST(TerminalColors, FullDepthHasAPairForEachForegroundAndBackground) {
  ExpectPairsCoverAllCombinations(ColorDepth::kFull, 16);
  EXPECT_EQ(PairsOf(ColorDepth::kFull).size(), 128u);
  EXPECT_FALSE(LookOf(15, 1, ColorDepth::kFull).bold);
}

TEST(TerminalColors, EightColoursPutNormalTextOnPairZeroAndBrightInBold) {
  ExpectPairsCoverAllCombinations(ColorDepth::kEight, 8);
  EXPECT_EQ(PairsOf(ColorDepth::kEight).size(), 63u);
  EXPECT_EQ(LookOf(0, 7, ColorDepth::kEight), (CellLook{0, false, false}));
  EXPECT_TRUE(LookOf(14, 1, ColorDepth::kEight).bold);
  EXPECT_FALSE(LookOf(6, 1, ColorDepth::kEight).bold);
}

TEST(TerminalColors, WithoutColoursLightBackgroundsAreReversed) {
  struct Case {
    int fg, bg;
    bool reverse;
  };
  for (const Case& c : {Case{0, 7, true}, Case{7, 0, false}, Case{15, 1, false}, Case{1, 7, true},
                        Case{0, 3, true}, Case{14, 6, false}, Case{7, 7, false}}) {
    CellLook look =
        LookOf(static_cast<uint8_t>(c.fg), static_cast<uint8_t>(c.bg), ColorDepth::kNone);
    EXPECT_EQ(look.reverse, c.reverse) << c.fg << " on " << c.bg;
    EXPECT_EQ(look.pair, 0);
  }
  EXPECT_TRUE(PairsOf(ColorDepth::kNone).empty());
}

}  // namespace
}  // namespace tolvar
