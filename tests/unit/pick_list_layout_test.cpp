/*
 * Checks the placing and the texts of the pick window against tables of numbers and fixed strings,
 * without drawing anything. A requested width first goes through FittedWindowWidth, and the result
 * goes into PickWindowGeometry, which settles the rows and the left column. Header, footer and
 * entry texts are each cut to the window width in their own way.
 */
#include "viewtools/pick_list_layout.h"

#include <gtest/gtest.h>

namespace tolvar {
namespace {

TEST(PickWindowGeometry, HeaderRowLeftColumnAndWidthFollowTheScreen) {
  struct Case {
    int screenRows, displayWidth, height, width, left;
    int top, fittedLeft, fittedWidth, footerRow, entryRows;
  };
  // The first row works out as top 25 - 19 = 6, footer 25 - 3 = 22 and 22 - 6 - 1 = 15 entry rows
  // between them. The left column stays while left + width is below the display width: 39 + 40 =
  // 79 passes, 40 + 40 = 80 does not.
  const Case cases[] = {
      {25, 80, 19, 40, 14, 6, 14, 40, 22, 15},  // the defaults
      {50, 80, 19, 40, 14, 31, 14, 40, 47, 15},
      {25, 80, 24, 40, 14, 3, 14, 40, 22, 18},   // header no higher than row 3
      {25, 80, 10, 40, 14, 11, 14, 40, 22, 10},  // nor lower than 14 rows above the end
      {10, 80, 19, 40, 14, 3, 14, 40, 7, 3},
      {25, 80, 19, 40, 39, 6, 39, 40, 22, 15},  // right border on column 78
      {25, 80, 19, 40, 40, 6, 1, 40, 22, 15},   // one column further moves to column 1
      {25, 80, 19, 40, 0, 6, 1, 40, 22, 15},
      {25, 80, 19, 79, 14, 6, 1, 78, 22, 15},  // too wide for the display
      {25, 30, 19, 40, 14, 6, 1, 28, 22, 15},
      {25, 42, 19, 40, 1, 6, 1, 40, 22, 15},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << c.screenRows << " rows, display " << c.displayWidth << ", window " << c.height
                 << "/" << c.width << "/" << c.left);
    const int width = FittedWindowWidth(c.width, c.displayWidth);
    const PickGeometry g =
        PickWindowGeometry(c.screenRows, c.displayWidth, c.height, width, c.left);
    EXPECT_EQ(g.top, c.top);
    EXPECT_EQ(g.left, c.fittedLeft);
    EXPECT_EQ(g.width, c.fittedWidth);
    EXPECT_EQ(g.footerRow, c.footerRow);
    EXPECT_EQ(g.EntryRows(), c.entryRows);
    // One column inside the right border: 52 for a window of 40 from column 14, whose border is on
    // 53.
    EXPECT_EQ(g.ParkColumn(), c.fittedWidth + c.fittedLeft - 2);
  }
}

TEST(PickWindowText, HeaderLosesItsEndAndFooterItsStartWhenTooWide) {
  // The header start is 20 characters: at width 40 a name of 18 still fits.
  EXPECT_EQ(PickHeaderText("C:\\LISTS\\PATHS.TOL", 40), "[*]:other / Buffer= C:\\LISTS\\PATHS.TOL");
  // The full text of 39 characters exceeds 40 - 2, so its first 36 stay and three dots follow; the
  // fourth dot is the name's own.
  EXPECT_EQ(PickHeaderText("C:\\LISTS\\PATHS1.TOL", 40),
            "[*]:other / Buffer= C:\\LISTS\\PATHS1....");
  EXPECT_EQ(PickHeaderText("C:\\LISTS\\PATHS1.TOL", 40).size(), 39u);
  EXPECT_EQ(PickHeaderText("", 12), "[*]:othe...");

  const std::string footer = "[PgUp/Dn]:Scroll \x19/\x18 [ENTER]:Select";  // 35 characters
  EXPECT_EQ(PickFooterText(40), footer);
  EXPECT_EQ(PickFooterText(37), footer);
  EXPECT_EQ(PickFooterText(36), "..." + footer.substr(3));
  EXPECT_EQ(PickFooterText(12), "...]:Select");
}

TEST(PickWindowText, AnEntryShowsItsLastCharactersThatFit) {
  const std::string path = "C:\\ARCHIVE\\2026\\PROJECTS\\TOLVAR\\NOTES\\MEETING.TXT";
  ASSERT_EQ(path.size(), 49u);
  // 49 - 38 = 11 characters go from the start, with no dots to mark the cut.
  EXPECT_EQ(PickEntryText(path, 40), path.substr(11));
  EXPECT_EQ(PickEntryText(path, 40).size(), 38u);
  EXPECT_EQ(PickEntryText("C:\\SHORT.TXT", 40), "C:\\SHORT.TXT");
  EXPECT_EQ(PickEntryText("ABC", 2), "");
}

}  // namespace
}  // namespace tolvar
