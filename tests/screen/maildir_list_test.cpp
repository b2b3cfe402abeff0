// A Maildir's item list: its rows from the Maildir's index, and the rewrites started there,
// which remove exactly the files of the items they drop and read the Maildir again or go
// back to the directory it lies in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "start/viewer_tools.h"
#include "support/maildir_box.h"
#include "support/viewer_session.h"

namespace tolvar {
namespace {

using testing::FilesBelow;
using testing::MaildirMessages;
using testing::WriteMaildir;

struct MaildirList : testing::Viewed {
  MaildirList() {
    tools = BuiltViewerTools();
    WriteMaildir(f.tree, "Mail");
  }
};

TEST(MaildirList, TheRowsShowEachMessage) {
  MaildirList v;
  v.OpenMaildir("Mail", "<Right><Del><Left><F6>");
  ASSERT_FALSE(v.left);
  EXPECT_EQ(v.f.Line(2), "  5 messages in Maildir: C:\\Mail");
  const auto messages = MaildirMessages();
  for (int item = 1; item <= 5; ++item) {
    EXPECT_EQ(v.f.Text(3 + item, 1, 5), "000" + std::to_string(item) + " ");
    EXPECT_EQ(v.f.Text(3 + item, 40, 34).substr(0, messages[item - 1].subject.size()),
              messages[item - 1].subject.substr(0, 34));
  }
  EXPECT_EQ(v.f.Text(5, 75, 6), "  =d= ");
}

TEST(MaildirList, F5RemovesTheFilesOfTheDroppedItemsAndReadsTheMaildirAgain) {
  MaildirList v;
  const auto before = FilesBelow(v.f.tree, "Mail");
  v.OpenMaildir("Mail", "<Right><Del><Right><Right><Ins><F6><F5>y");
  ASSERT_FALSE(v.left);
  auto after = FilesBelow(v.f.tree, "Mail");
  after.erase("TOLVAR.IDX");
  EXPECT_EQ(after, testing::Without(before, {MaildirMessages()[1].file}));
  EXPECT_EQ(v.s().ItemCount, 4);
  EXPECT_EQ(v.f.Text(25, 1, 30), " File# 1  of 4  Type: Maildir ");
  EXPECT_EQ(v.s().ItemMark[3], 2);  // the keep mark stays on its message, renumbered
}

}  // namespace
}  // namespace tolvar
