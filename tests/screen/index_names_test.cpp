// Mailfiles of one directory whose names give one classic index name (list.2023 and
// list.2024 give LIST.2_X) each keep an index of their own: opened, marked, rewritten and
// joined to in turn, neither touches the other's index nor asks to delete it.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "mailfile/index_format.h"
#include "start/viewer_tool_wiring.h"
#include "support/viewer_session.h"

namespace tolvar {
namespace {

using testing::Mail;
using testing::Mails;

struct WithTools : testing::Viewed {
  WithTools() { tools = BuiltViewerTools(); }
  std::string Status() const { return f.Text(25, 1, 16); }
  std::string Index(const std::string& name) const { return f.tree.ReadFile(name); }
  int64_t Records(const std::string& name) const {
    return IndexRecordCount(static_cast<int64_t>(Index(name).size())).value_or(-1);
  }
  // The error beep that comes with every question about an index.
  bool ErrorBeeped() const {
    const std::vector<Bell>& bells = f.console.Bells();
    return std::find(bells.begin(), bells.end(), Bell{800, 2}) != bells.end();
  }
  // The mark columns of the item list's row `row` after F6 on the first item.
  std::string ListedMark(int row) const { return f.Text(row, 75, 6); }
};

TEST(IndexNames, TwoMailfilesSharingTheClassicNameKeepTheirOwnMarks) {
  WithTools v;
  v.f.tree.WriteFile("list.2023", Mails(3));
  v.f.tree.WriteFile("list.2024", Mails(4, 5));
  v.Open("list.2023", "<Right><Del><Esc>");
  ASSERT_TRUE(v.left);
  const std::string index2023 = v.Index("LIST.2_X");

  v.Open("list.2024", "<Right><Right><Ins><Esc>");
  ASSERT_TRUE(v.left);
  EXPECT_FALSE(v.ErrorBeeped());  // no question about the other's index
  EXPECT_EQ(v.Index("LIST.2_X"), index2023);
  EXPECT_EQ(v.Records("LIST.2_1"), 4);

  v.Open("list.2023", "<F6>");
  EXPECT_EQ(v.f.Line(2), "  3 Mail/News items in File: C:\\list.2023");
  EXPECT_EQ(v.ListedMark(5), "  =d= ");
  v.Open("list.2024", "<F6>");
  EXPECT_EQ(v.f.Line(2), "  4 Mail/News items in File: C:\\list.2024");
  EXPECT_EQ(v.ListedMark(6), "  *** ");
  EXPECT_NE(v.ListedMark(5), "  =d= ");
  EXPECT_FALSE(v.ErrorBeeped());
  EXPECT_FALSE(v.f.tree.Exists("LIST.2_2"));
}

// The rewrite writes the new index under the name the Mailfile keeps.
TEST(IndexNames, ARewriteKeepsTheAlternativeName) {
  WithTools v;
  v.f.tree.WriteFile("list.2023", Mails(3));
  v.f.tree.WriteFile("list.2024", Mails(4, 5));
  v.Open("list.2023", "<Esc>");
  const std::string index2023 = v.Index("LIST.2_X");
  v.Open("list.2024", "<Right><Del><Right><Ins><F6><F5>y");
  EXPECT_EQ(v.f.tree.ReadFile("list.2024"), Mail(1, 5) + Mail(3, 5) + Mail(4, 5));
  EXPECT_EQ(v.s().IndexFile, "C:\\LIST.2_1");
  EXPECT_EQ(v.Status(), " Msg.# 1  of 3  ");
  EXPECT_EQ(v.Records("LIST.2_1"), 3);
  EXPECT_EQ(v.Index("LIST.2_X"), index2023);

  v.Open("list.2024", "<F6>");
  EXPECT_EQ(v.s().IndexLoaded, 1);
  EXPECT_EQ(v.ListedMark(5), "  *** ");  // mail 3 kept its mark, now the second item
  EXPECT_FALSE(v.ErrorBeeped());
  EXPECT_FALSE(v.f.tree.Exists("LIST.2_2"));
}

// A join target whose classic index name is another Mailfile's: its own index is extended,
// or made under the first free alternative.
TEST(IndexNames, AJoinGoesIntoTheTargetsOwnIndex) {
  struct Case {
    const char* target;
    const char* index;
    std::string before;  // the target's mail
  };
  for (const Case& c :
       std::vector<Case>{{"list.2024", "LIST.2_1", Mails(4, 5)}, {"list.2025", "LIST.2_2", ""}}) {
    WithTools v;
    v.f.tree.WriteFile("list.2023", Mails(3));
    v.f.tree.WriteFile("list.2024", Mails(4, 5));
    v.f.tree.WriteFile("NEWS.TXT", Mails(2, 1));
    v.Open("list.2023", "<Esc>");
    v.Open("list.2024", "<Esc>");
    const std::string index2023 = v.Index("LIST.2_X");
    v.s().OutputFile = std::string("C:\\") + c.target;
    v.Open("NEWS.TXT", "<Right><Ins><F6><F8>y<Enter>");
    EXPECT_EQ(v.f.tree.ReadFile(c.target), c.before + Mail(2, 1)) << c.target;
    EXPECT_EQ(v.f.tree.ReadFile("NEWS.TXT"), Mail(1, 1)) << c.target;
    EXPECT_EQ(v.Index("LIST.2_X"), index2023) << c.target;
    const int64_t records = c.before.empty() ? 1 : 5;
    EXPECT_EQ(v.Records(c.index), records) << c.target;

    v.Open(c.target, "");
    EXPECT_EQ(v.s().IndexFile, std::string("C:\\") + c.index) << c.target;
    EXPECT_EQ(v.s().IndexLoaded, 1) << c.target;
    EXPECT_EQ(v.s().ItemCount, records) << c.target;
    EXPECT_FALSE(v.ErrorBeeped()) << c.target;
  }
}

// Deep in the tree the header's name is cut before the letters that tell the two apart; the
// positions of the records tell whose index is whose.
TEST(IndexNames, InADeepDirectoryEachStillFindsItsOwn) {
  WithTools v;
  const std::string dir = std::string(50, 'M') + "\\";
  v.f.tree.MakeDirectory(std::string(50, 'M'));
  v.f.tree.WriteFile(std::string(50, 'M') + "/list.2023", Mails(3));
  v.f.tree.WriteFile(std::string(50, 'M') + "/list.2024", Mails(4, 5));
  v.Open(dir + "list.2023", "<Right><Del><Esc>");
  const std::string index2023 = v.Index(std::string(50, 'M') + "/LIST.2_X");
  const std::optional<HeaderName> named = HeaderMailfile(FirstLineOf(index2023));
  ASSERT_TRUE(named && named->cut);
  ASSERT_FALSE(named->name.ends_with("2023"));

  v.Open(dir + "list.2024", "<Right><Right><Ins><Esc>");
  ASSERT_TRUE(v.left);
  EXPECT_EQ(v.Index(std::string(50, 'M') + "/LIST.2_X"), index2023);
  v.Open(dir + "list.2023", "");
  EXPECT_EQ(v.s().IndexFile, "C:\\" + dir + "LIST.2_X");
  EXPECT_EQ(v.s().ItemMark[2], ItemMark::Delete);
  v.Open(dir + "list.2024", "");
  EXPECT_EQ(v.s().IndexFile, "C:\\" + dir + "LIST.2_1");
  EXPECT_EQ(v.s().ItemMark[3], ItemMark::Keep);
  EXPECT_FALSE(v.ErrorBeeped());
}

}  // namespace
}  // namespace tolvar
