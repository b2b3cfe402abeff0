// The viewer's F6: the item list opened on the current item, and what the viewer does when
// it returns: show the item chosen, read the rewritten Mailfile again, or go back to the
// directory listing. JumpMode shows the list first.
#include <gtest/gtest.h>

#include <string>

#include "mailfile/index_format.h"
#include "start/viewer_tool_wiring.h"
#include "support/viewer_session.h"

namespace tolvar {
namespace {

using testing::Mail;
using testing::Mails;

const Bell kError{800, 2};

// A Viewed with the tools the program gives the viewer.
struct WithTools : testing::Viewed {
  WithTools() { tools = BuiltViewerTools(); }
  std::string Status() const { return f.Text(25, 1, 16); }
};

TEST(ViewerItemList, F6OpensTheListOnTheCurrentItemAndEnterShowsTheChosenOne) {
  WithTools v;
  v.f.tree.WriteFile("NEWS.TXT", Mails(5));
  v.Open("NEWS.TXT", "<Right><F6>");
  EXPECT_EQ(v.f.Line(2), "  5 Mail/News items in File: C:\\NEWS.TXT");
  EXPECT_EQ(v.f.Text(4, 1, 4), "0002");  // the first row, highlighted
  EXPECT_TRUE(v.f.Highlighted(4, 1));
  v.Open("NEWS.TXT", "<Right><F6><Down><Enter>");
  EXPECT_FALSE(v.left);
  EXPECT_EQ(v.Status(), " Msg.# 3  of 5  ");
  EXPECT_EQ(v.f.Line(4), "Subject: mail number 3");
}

TEST(ViewerItemList, EscFromTheListShowsTheItemAgain) {
  WithTools v;
  v.f.tree.WriteFile("NEWS.TXT", Mails(5));
  v.Open("NEWS.TXT", "<Right><F6><Down><Esc>");
  EXPECT_EQ(v.Status(), " Msg.# 2  of 5  ");
  EXPECT_EQ(v.f.Line(4), "Subject: mail number 2");
  EXPECT_EQ(v.f.Text(24), std::string(80, ' '));  // nothing of the list is left
}

TEST(ViewerItemList, ASingleItemOrATextHasNoList) {
  WithTools v;
  v.f.tree.WriteFile("ONE.TXT", Mail(1));
  v.Open("ONE.TXT", "<F6>");
  EXPECT_EQ(v.f.console.Bells().back(), kError);
  EXPECT_EQ(v.Status(), " Msg.# 1  of 1  ");

  WithTools text;
  text.f.tree.WriteFile("README", Mails(3));
  text.s().SetSourceType(SourceType::Html);
  text.Open("README", "<F6>");
  EXPECT_EQ(text.f.console.Bells().back(), kError);
}

TEST(ViewerItemList, WithoutTheToolF6GivesTheErrorBeep) {
  testing::Viewed v;
  v.f.tree.WriteFile("NEWS.TXT", Mails(3));
  v.s().JumpMode = JumpMode::ListFirst;
  v.Open("NEWS.TXT", "<F6>");  // the list due at the start is passed over too
  EXPECT_EQ(v.f.console.Bells().back(), kError);
  EXPECT_EQ(v.f.Text(25, 1, 16), " Msg.# 1  of 3  ");
}

TEST(ViewerItemList, JumpModeShowsTheListFirst) {
  struct Case {
    const char* keys;
    int item;
  };
  for (const Case& c : {Case{"<Down><Down><Enter>", 3}, Case{"<Esc>", 1}, Case{"4<Enter>", 4}}) {
    WithTools v;
    v.f.tree.WriteFile("NEWS.TXT", Mails(5));
    v.s().JumpMode = JumpMode::ListFirst;
    v.Open("NEWS.TXT", "");
    EXPECT_EQ(v.f.Line(2), "  5 Mail/News items in File: C:\\NEWS.TXT") << c.keys;
    v.Open("NEWS.TXT", c.keys);  // from its index now: the list first again
    EXPECT_EQ(v.Status(), " Msg.# " + std::to_string(c.item) + "  of 5  ") << c.keys;
    EXPECT_EQ(v.f.Line(4), "Subject: mail number " + std::to_string(c.item)) << c.keys;
    EXPECT_EQ(v.s().JumpMode, JumpMode::ListFirst);
  }
  WithTools one;
  one.f.tree.WriteFile("ONE.TXT", Mail(1));
  one.s().JumpMode = JumpMode::ListFirst;
  one.Open("ONE.TXT", "");
  EXPECT_EQ(one.Status(), " Msg.# 1  of 1  ");
  EXPECT_TRUE(one.f.console.Bells().empty());
}

// F5 and F9 rewrite and read the Mailfile again; F3 and F7 rewrite it and go back to its
// directory.
TEST(ViewerItemList, ARewriteReadsTheMailfileAgainOrReturnsToTheDirectory) {
  struct Case {
    const char* keys;
    std::string mailfile;
    bool left;
    const char* status;
  };
  const Case cases[] = {
      {"<Right><Del><Right><Ins><F6><F5>y", Mail(1) + Mail(3) + Mail(4), false, " Msg.# 1  of 3  "},
      {"<Right><Del><Right><Ins><F6><F9>y", Mail(3), false, " Msg.# 1  of 1  "},
      {"<Right><Del><Right><Ins><F6><F3>y", Mail(1) + Mail(3) + Mail(4), true, nullptr},
      {"<Right><Ins><Right><Ins><F6><F7>y", Mail(2) + Mail(3), true, nullptr},
  };
  for (const Case& c : cases) {
    WithTools v;
    v.f.tree.WriteFile("NEWS.TXT", Mails(4));
    v.Open("NEWS.TXT", c.keys);
    EXPECT_EQ(v.f.tree.ReadFile("NEWS.TXT"), c.mailfile) << c.keys;
    EXPECT_EQ(v.left, c.left) << c.keys;
    if (c.status) {
      EXPECT_EQ(v.Status(), c.status) << c.keys;
    }
    if (c.left) {
      EXPECT_EQ(v.s().SourceFile, "");
      EXPECT_EQ(v.s().FileSpec, "C:\\*.*");
    }
  }
}

// The Mailfile stays, empty: a deliverer that opened it meanwhile appends to it.
TEST(ViewerItemList, AnEmptyResultEmptiesTheMailfileAndReturnsToTheDirectory) {
  WithTools v;
  v.f.tree.WriteFile("NEWS.TXT", Mails(3));
  v.Open("NEWS.TXT", "<F6><F9>y");
  EXPECT_TRUE(v.left);
  EXPECT_EQ(v.f.tree.ReadFile("NEWS.TXT"), "");
  EXPECT_FALSE(v.f.tree.Exists("NEWS.T_X"));
  EXPECT_EQ(v.s().FileSpec, "C:\\*.*");
}

TEST(ViewerItemList, JoinsGoToTheTargetChosenAtThePrompt) {
  WithTools v;
  v.f.tree.WriteFile("NEWS.TXT", Mails(4));
  v.s().OutputFile = "C:\\SAVED.TXT";
  v.Open("NEWS.TXT", "<Del><Right><Ins><F6><F8>y<Enter>");
  EXPECT_FALSE(v.left);
  EXPECT_EQ(v.f.tree.ReadFile("SAVED.TXT"), Mail(2));
  EXPECT_EQ(v.f.tree.ReadFile("NEWS.TXT"), Mail(3) + Mail(4));
  EXPECT_EQ(v.Status(), " Msg.# 1  of 2  ");

  v.Open("NEWS.TXT", "<Del><F6><F4>y<Enter>");
  EXPECT_TRUE(v.left);
  EXPECT_EQ(v.f.tree.ReadFile("SAVED.TXT"), Mail(2) + Mail(4));
  EXPECT_EQ(v.f.tree.ReadFile("NEWS.TXT"), "");
  EXPECT_FALSE(v.f.tree.Exists("NEWS.T_X"));
  EXPECT_EQ(v.s().FileSpec, "C:\\*.*");
  const std::string index = v.f.tree.ReadFile("SAVED.T_X");
  EXPECT_EQ(IndexRecordCount(static_cast<int64_t>(index.size())), 2);
}

// The list stays after a refusal; leaving it shows the item, the marks still set.
TEST(ViewerItemList, ARefusedRewriteKeepsTheViewerOnItsItem) {
  WithTools v;
  v.f.tree.WriteFile("NEWS.TXT", Mails(3));
  v.f.tree.WriteFile("Tol2temp.$$$", "left over");
  v.Open("NEWS.TXT", "<Right><Del><F6><F5>yx<Esc>");
  EXPECT_FALSE(v.left);
  EXPECT_EQ(v.Status(), " Msg.# 2  of 3  ");
  EXPECT_EQ(v.s().ItemMark[2], ItemMark::Delete);
  EXPECT_EQ(v.f.tree.ReadFile("NEWS.TXT"), Mails(3));
  EXPECT_EQ(v.f.tree.ReadFile("Tol2temp.$$$"), "left over");
}

// A file series rewritten from the list becomes one Mailfile, named for the day, that is read
// again as News/Mail; the series files go.
TEST(ViewerItemList, ASeriesRewrittenFromTheListIsReadAgainAsOneMailfile) {
  WithTools v;
  for (int n = 1; n <= 3; ++n) v.f.tree.WriteFile("BOX." + std::to_string(n), Mail(n));
  v.OpenSeries("BOX", "<Right><Del><F6><F5>y");
  const State& s = v.s();
  EXPECT_EQ(s.SeriesActive, 0);
  EXPECT_EQ(s.TypeNewsMail, 1);
  EXPECT_EQ(v.Status(), " Msg.# 1  of 2  ");
  EXPECT_TRUE(s.SourceFile.starts_with("C:\\M_")) << s.SourceFile;
  EXPECT_FALSE(v.f.tree.Exists("BOX.1") || v.f.tree.Exists("BOX.2") || v.f.tree.Exists("BOX.3"));
  EXPECT_EQ(v.f.tree.ReadFile(s.SourceFile.substr(3)), Mail(1) + Mail(3));
}

}  // namespace
}  // namespace tolvar
