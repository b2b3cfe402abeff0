// An index that is a symbolic link is never written through.
#include <gtest/gtest.h>

#include <cstdio>

#include "mailfile/index_format.h"
#include "support/viewer_session.h"

namespace tolvar {
namespace {

using testing::Mails;

class IndexLink : public ::testing::Test, public testing::Viewed {
 protected:
  std::string MarkOf(std::string_view index, int item) {
    return std::string(f.tree.ReadFile(index).substr(static_cast<size_t>(MarkCodeOffset(item)), 3));
  }
};

// B.T_X leads to A's index: B is given an index of its own, and A's stays as it was.
TEST_F(IndexLink, MarksMadeOnBNeverReachTheIndexOfA) {
  f.tree.WriteFile("A.TXT", Mails(3));
  f.tree.WriteFile("B.TXT", Mails(3));  // of the same size, so that A's index passes for B's
  Open("A.TXT", "<Right><Ins><Esc>");
  ASSERT_TRUE(left);
  const std::string before = f.tree.ReadFile("A.T_X");
  f.tree.MakeSymlink("B.T_X", "A.T_X");

  Open("B.TXT", "<Del><Right><Ins><Esc>");
  ASSERT_TRUE(left);
  EXPECT_EQ(f.tree.ReadFile("A.T_X"), before);
  EXPECT_EQ(MarkOf("B.T_1", 1), "-d-");
  EXPECT_EQ(MarkOf("B.T_1", 2), "-*-");
}

// B's own index, reached through a link at its name: the marks are refused, not written
// into the file the link leads to.
TEST_F(IndexLink, MarksAreNeverWrittenThroughALinkToTheIndex) {
  f.tree.WriteFile("B.TXT", Mails(3));
  Open("B.TXT", "<Esc>");
  ASSERT_TRUE(left);
  f.tree.MakeDirectory("KEEP");
  f.tree.WriteFile("KEEP/B.T_X", f.tree.ReadFile("B.T_X"));
  const std::string before = f.tree.ReadFile("KEEP/B.T_X");
  std::remove(f.tree.Path("B.T_X").c_str());
  f.tree.MakeSymlink("B.T_X", f.tree.Path("KEEP/B.T_X"));

  Open("B.TXT", "<Del><Esc>");
  EXPECT_EQ(f.tree.ReadFile("KEEP/B.T_X"), before);
  EXPECT_EQ(f.console.Bells().back(), (Bell{800, 2}));  // the marks were not written
}

}  // namespace
}  // namespace tolvar
