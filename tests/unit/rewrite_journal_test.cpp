// The journal of a Mailfile's rewrite, read back as what a stop at any byte of its writing
// leaves: nothing begun, begun, committed, or done, never a part taken for more than it is.
#include "rewrite/rewrite_journal.h"

#include <gtest/gtest.h>

#include <string>

namespace tolvar {
namespace {

RewriteJournal Begun() {
  RewriteJournal journal;
  journal.mailfile = "C:\\MAIL\\IN BOX";
  journal.index = "C:\\MAIL\\IN BOX.IDX";
  journal.workMailfile = "C:\\MAIL\\Tol2temp.$$$";
  journal.workIndex = "C:\\MAIL\\Tol2indx.$$$";
  return journal;
}

RewriteJournal Committed(bool join) {
  RewriteJournal journal = Begun();
  journal.committed = true;
  journal.from = 1234;
  journal.oldSize = 99999;
  journal.newSize = 88888;
  if (join) {
    journal.join = JoinRecord{"C:\\SAVED\\T.TXT", "C:\\SAVED\\T.T_X",   500,
                              82 + 164,           std::string(80, 'h'), 700};
  }
  return journal;
}

TEST(RewriteJournal, EachPartReadsBackAsItWasWritten) {
  EXPECT_EQ(JournalOf(JournalBegun(Begun())), Begun());
  for (bool join : {false, true}) {
    const RewriteJournal committed = Committed(join);
    EXPECT_EQ(JournalOf(JournalBegun(committed) + JournalCommitted(committed)), committed);
    RewriteJournal done = committed;
    done.done = true;
    EXPECT_EQ(JournalOf(JournalBegun(committed) + JournalCommitted(committed) + JournalDone()),
              done);
  }
  RewriteJournal goes = Committed(false);
  goes.workIndex.clear();
  goes.indexGoes = true;
  EXPECT_EQ(JournalOf(JournalBegun(goes) + JournalCommitted(goes)), goes);
}

// A stop in the middle of a part leaves the parts before it, and only those.
TEST(RewriteJournal, APartCutShortCountsForNothing) {
  const RewriteJournal committed = Committed(true);
  const std::string begun = JournalBegun(committed);
  const std::string second = JournalCommitted(committed);
  const std::string whole = begun + second + JournalDone();
  for (size_t cut = 0; cut < whole.size(); ++cut) {
    const std::optional<RewriteJournal> read = JournalOf(whole.substr(0, cut));
    if (cut < begun.size()) {
      EXPECT_FALSE(read) << cut;
      EXPECT_TRUE(IsCutFirstPart(whole.substr(0, cut))) << cut;
    } else {
      ASSERT_TRUE(read) << cut;
      EXPECT_EQ(read->committed, cut >= begun.size() + second.size()) << cut;
      EXPECT_FALSE(read->done) << cut;
      EXPECT_FALSE(IsCutFirstPart(whole.substr(0, cut))) << cut;
    }
  }
  EXPECT_FALSE(IsCutFirstPart("a file of somebody else's\r\n"));
}

}  // namespace
}  // namespace tolvar
