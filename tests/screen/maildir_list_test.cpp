// A Maildir's item list: its rows from the Maildir's index, and the rewrites started there,
// which remove exactly the files of the items they drop and read the Maildir again or go
// back to the directory it lies in.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "items/list_rewrite.h"
#include "platform/write_faults.h"
#include "start/viewer_tool_wiring.h"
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
  EXPECT_EQ(v.s().ItemMark[3], ItemMark::Keep);  // the keep mark stays on its message, renumbered
}

// F3, F7 and F4 go back to the directory the Maildir lies in, with its files as the rewrite
// left them; F9 reads what is left again.
TEST(MaildirList, TheOtherRewritesReadTheMaildirAgainOrGoBackToItsDirectory) {
  struct Case {
    const char* keys;
    std::vector<size_t> gone;
    bool left;
  };
  const Case cases[] = {
      {"<Del><Right><Right><Del><F6><F3>y", {0, 2}, true},
      {"<Ins><Right><Right><Ins><F6><F7>y", {1, 3, 4}, true},
      {"<Ins><Right><Right><Ins><F6><F9>y", {1, 3, 4}, false},
      {"<Del><F6><F4>y<Enter>", {0, 1, 2, 3, 4}, true},
  };
  for (const Case& c : cases) {
    MaildirList v;
    v.s().OutputFile = "C:\\SAVED.TXT";
    const auto before = FilesBelow(v.f.tree, "Mail");
    std::vector<std::string> gone;
    for (size_t i : c.gone) gone.push_back(MaildirMessages()[i].file);
    v.OpenMaildir("Mail", c.keys);
    EXPECT_EQ(v.left, c.left) << c.keys;
    auto after = FilesBelow(v.f.tree, "Mail");
    after.erase("TOLVAR.IDX");
    EXPECT_EQ(after, testing::Without(before, gone)) << c.keys;
    if (c.left) {
      EXPECT_EQ(v.s().FileSpec, "C:\\*.*") << c.keys;
      EXPECT_EQ(v.s().Maildir, "") << c.keys;
      EXPECT_EQ(v.s().TypeNewsMail, 1) << c.keys;
    } else {
      EXPECT_EQ(v.f.Text(25, 1, 30), " File# 1  of 2  Type: Maildir ") << c.keys;
    }
  }
}

// A rewrite stopped before its removals were made: the next opening makes them and says so.
TEST(MaildirList, TheNextOpeningFinishesAStoppedRewriteAndSaysSo) {
  MaildirList v;
  v.OpenMaildir("Mail", "<Right><Del><Right><Del><F6>");
  const pid_t child = fork();
  if (child == 0) {
    auto faults = std::make_shared<WriteFaults>();
    faults->StopAt(WriteFaults::Call::Remove, 2);
    v.f.files->InjectFaults(faults);
    RewriteFromList(*v.f.program, ListAction::DropDeletedAndReload);
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_FALSE(v.f.tree.Exists("Mail/" + MaildirMessages()[1].file));
  EXPECT_TRUE(v.f.tree.Exists("Mail/" + MaildirMessages()[2].file));
  v.OpenMaildir("Mail", "");
  EXPECT_EQ(v.f.Line(25), " A stopped rewrite is finished: 2 message file(s) removed  [any key]");
  v.Read("x");
  EXPECT_EQ(v.s().ItemCount, 3);
  EXPECT_FALSE(v.f.tree.Exists("Mail/" + MaildirMessages()[2].file));
}

}  // namespace
}  // namespace tolvar
