#include "browser/list_view.h"

#include <gtest/gtest.h>

namespace tolvar {
namespace {

// 45 entries in columns of 10 rows, three columns shown.
ListView ThreeColumns() { return ListView(45, 10, 3); }

TEST(ListView, DownStopsAtTheLastEntryAndScrollsByOneColumn) {
  ListView view = ThreeColumns();
  for (int i = 0; i < 29; ++i) EXPECT_FALSE(view.Down());
  EXPECT_EQ(view.Index(), 29);
  EXPECT_TRUE(view.Down());  // entry 30 lies beyond the three shown columns
  EXPECT_EQ(view.First(), 10);
  EXPECT_EQ(view.RowOf(30), 4);
  EXPECT_EQ(view.ColumnOf(30), 55);
  for (int i = 0; i < 30; ++i) view.Down();
  EXPECT_EQ(view.Index(), 44);
  EXPECT_EQ(view.First(), 20);
}

TEST(ListView, UpAboveTheFirstEntryReachesTheDirectoryLine) {
  ListView view = ThreeColumns();
  view.Down();
  view.Up();
  EXPECT_FALSE(view.OnDirectoryLine());
  view.Up();
  EXPECT_TRUE(view.OnDirectoryLine());
  EXPECT_EQ(view.Index(), 0);

  ListView back = ThreeColumns();
  back.Replay(5);
  back.Back();  // a column back from row 5 of the first column
  EXPECT_TRUE(back.OnDirectoryLine());
}

TEST(ListView, ForwardAndBackMoveAColumnAndScrollBack) {
  ListView view = ThreeColumns();
  view.Replay(35);
  EXPECT_EQ(view.First(), 10);  // entries 10..39 shown
  EXPECT_TRUE(view.Forward());  // limited to the last entry, which lies beyond the view
  EXPECT_EQ(view.Index(), 44);
  EXPECT_EQ(view.First(), 20);
  EXPECT_FALSE(view.Back());
  EXPECT_FALSE(view.Back());
  EXPECT_EQ(view.Index(), 24);
  EXPECT_TRUE(view.Back());  // entry 14 lies before the view
  EXPECT_EQ(view.First(), 10);
  EXPECT_TRUE(view.Back());
  EXPECT_EQ(view.Index(), 4);
  EXPECT_EQ(view.First(), 0);
}

TEST(ListView, HomeAndEndStayInTheCurrentColumn) {
  ListView view = ThreeColumns();
  view.Replay(13);
  view.End();
  EXPECT_EQ(view.Index(), 19);
  view.Home();
  EXPECT_EQ(view.Index(), 10);
  view.Replay(41);
  view.End();  // the last column holds entries 40..44 only: End finds no bottom entry
  EXPECT_EQ(view.Index(), 41);

  ListView exact(20, 10, 3);
  exact.Replay(12);
  exact.End();  // the bottom row of this column holds the last entry
  EXPECT_EQ(exact.Index(), 19);
}

TEST(ListView, OneColumnScrollsByExactlyOneColumnHeight) {
  ListView view(25, 10, 1);
  view.Replay(9);
  EXPECT_TRUE(view.Down());
  EXPECT_EQ(view.First(), 10);
  EXPECT_EQ(view.ShownEnd() - view.First(), 10);
}

TEST(ListView, ReplayBeyondTheListEndsOnTheLastEntryInView) {
  ListView view = ThreeColumns();
  view.Replay(1000);
  EXPECT_EQ(view.Index(), 44);
  EXPECT_TRUE(view.IsShown(44));
}

}  // namespace
}  // namespace tolvar
