// An index that is a symbolic link to another Mailfile's index is never written through.
#include <gtest/gtest.h>

#include "support/viewer_session.h"

namespace tolvar {
namespace {

using testing::Mails;

class IndexLink : public ::testing::Test, public testing::Viewed {};

TEST_F(IndexLink, MarksMadeOnBNeverReachTheIndexOfA) {
  f.tree.WriteFile("A.TXT", Mails(3));
  f.tree.WriteFile("B.TXT", Mails(3));  // of the same size, so that A's index passes for B's
  Open("A.TXT", "<Right><Ins><Esc>");
  ASSERT_TRUE(left);
  const std::string before = f.tree.ReadFile("A.T_X");
  f.tree.MakeSymlink("B.T_X", "A.T_X");

  Open("B.TXT", "<Del><Right><Ins><Esc>");
  EXPECT_EQ(f.tree.ReadFile("A.T_X"), before);
  EXPECT_EQ(f.console.Bells().back(), (Bell{800, 2}));  // the marks were not written
}

}  // namespace
}  // namespace tolvar
