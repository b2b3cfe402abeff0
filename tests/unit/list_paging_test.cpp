// Paging a list a page of rows at a time, and the highlight on the page.
#include "viewtools/list_paging.h"

#include <gtest/gtest.h>

#include <ostream>
#include <utility>

namespace tolvar {
namespace {

// The page shown after each step, as first and last entry.
struct Page {
  int first;
  int last;
  bool operator==(const Page&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Page& page) {
  return out << page.first << ".." << page.last;
}
Page Shown(const ListPaging& paging) {
  return {paging.PageFirst(), paging.PageFirst() + paging.Shown() - 1};
}

TEST(ListPaging, PageDownEndsOnTheLastTenEntriesAndPageUpGoesBackAPage) {
  ListPaging paging(50, 15, 10);
  paging.StartPage();
  EXPECT_EQ(Shown(paging), (Page{1, 15}));
  const Page down[] = {{16, 30}, {31, 45}, {46, 50}, {41, 50}, {41, 50}};
  for (const Page& page : down) {
    paging.PageDown();
    EXPECT_EQ(Shown(paging), page);
  }
  const Page up[] = {{26, 40}, {11, 25}, {1, 15}, {1, 15}};
  for (const Page& page : up) {
    paging.PageUp();
    EXPECT_EQ(Shown(paging), page);
  }
  paging.PageDown();
  paging.PageDown();
  paging.PageUp();
  EXPECT_EQ(Shown(paging), (Page{16, 30}));
}

TEST(ListPaging, TheHighlightStaysOnThePageAndOnTheEntries) {
  ListPaging paging(20, 15, 10);
  paging.StartPage();
  EXPECT_FALSE(paging.Up());
  for (int i = 0; i < 14; ++i) EXPECT_TRUE(paging.Down());
  EXPECT_FALSE(paging.Down());  // the last row of the window
  EXPECT_EQ(paging.Current(), 15);

  paging.PageDown();  // entries 16 to 20
  EXPECT_EQ(paging.Cursor(), 0);
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(paging.Down());
  EXPECT_FALSE(paging.Down());  // the last entry
  EXPECT_EQ(paging.Current(), 20);
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(paging.Up());
  EXPECT_FALSE(paging.Up());
}

TEST(ListPaging, AnEmptyListHasOneEmptyPage) {
  ListPaging paging(0, 15, 10);
  paging.StartPage();
  EXPECT_EQ(paging.Shown(), 0);
  EXPECT_FALSE(paging.Down());
  paging.PageDown();
  paging.PageUp();
  EXPECT_EQ(paging.PageFirst(), 1);
  EXPECT_EQ(paging.Shown(), 0);
}

// The item list's paging: a page down at the end shows a whole last page.
TEST(ListPaging, FiftyItemsTwentyToAPage) {
  ListPaging paging(50, 20, 20);
  paging.StartPage();
  EXPECT_EQ(Shown(paging), (Page{1, 20}));
  const Page down[] = {{21, 40}, {41, 50}, {31, 50}, {31, 50}};
  for (const Page& page : down) {
    paging.PageDown();
    EXPECT_EQ(Shown(paging), page);
  }
  paging.PageUp();
  EXPECT_EQ(Shown(paging), (Page{11, 30}));
}

TEST(ListPaging, StartAtKeepsWithinTheList) {
  ListPaging paging(50, 20, 20);
  for (const auto& [first, page] : {std::pair{7, Page{7, 26}}, std::pair{45, Page{45, 50}},
                                    std::pair{0, Page{1, 20}}, std::pair{99, Page{50, 50}}}) {
    paging.StartAt(first);
    EXPECT_EQ(Shown(paging), page) << first;
    EXPECT_EQ(paging.Cursor(), 0);
  }
}

}  // namespace
}  // namespace tolvar
