// Removing a rewrite's dropped message files, each only while it is the file the rewrite
// read, and settling the join of a rewrite that was stopped: finished when the target took
// the messages, cut back when it did not, left alone when it changed in another way since.
#include "maildir/maildir_removals.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "maildir/maildir_members.h"
#include "platform/write_faults.h"
#include "support/lock_holder.h"
#include "support/maildir_box.h"
#include "support/rewrite_box.h"
#include "support/scratch_drive.h"

namespace tolvar {
namespace {

using testing::MaildirMessages;

class MaildirRemovals : public testing::ScratchDriveTest {
 protected:
  void SetUp() override { testing::WriteMaildir(scratch, "Mail"); }
  MaildirRemoval RemovalOf(size_t message) {
    std::string member = MaildirMessages()[message].file;
    std::replace(member.begin(), member.end(), '/', '\\');
    return *tolvar::RemovalOf(files, "C:\\Mail\\", member);
  }
  bool Exists(size_t message) { return scratch.Exists("Mail/" + MaildirMessages()[message].file); }
  void Rename(size_t message, const std::string& to) {
    std::filesystem::rename(scratch.Path("Mail/" + MaildirMessages()[message].file),
                            scratch.Path("Mail/" + to));
  }
};

TEST_F(MaildirRemovals, EachFileGoesWhileItIsTheFileThatWasRead) {
  const std::vector<MaildirRemoval> removals = {RemovalOf(0), RemovalOf(1), RemovalOf(2),
                                                RemovalOf(3)};
  // Another program marks the first one read, moves the fourth to cur/, rewrites the second
  // and removes the third itself.
  Rename(0, "cur/1700000100.M100P4242.mail.example.org,S=390,W=400:2,ST");
  Rename(3, "cur/1700000400.M400P4242.mail.example.org:2,S");
  scratch.WriteFile("Mail/" + MaildirMessages()[1].file, "rewritten by another program\n");
  std::filesystem::remove(scratch.Path("Mail/" + MaildirMessages()[2].file));

  const RemovalOutcome outcome = RemoveMaildirMessages(files, "C:\\Mail\\", removals);
  EXPECT_EQ(outcome.removed, 3);
  EXPECT_EQ(outcome.kept, 1);
  EXPECT_TRUE(outcome.left.empty());
  EXPECT_FALSE(scratch.Exists("Mail/cur/1700000100.M100P4242.mail.example.org,S=390,W=400:2,ST"));
  EXPECT_FALSE(scratch.Exists("Mail/cur/1700000400.M400P4242.mail.example.org:2,S"));
  EXPECT_EQ(scratch.ReadFile("Mail/" + MaildirMessages()[1].file),
            "rewritten by another program\n");
  EXPECT_TRUE(Exists(4));
}

// What could not be removed, or not made to last, stays on the list for the next opening.
TEST_F(MaildirRemovals, AFailedRemovalOrSyncLeavesTheFilesOnTheList) {
  const std::vector<MaildirRemoval> removals = {RemovalOf(0), RemovalOf(4)};
  {
    auto faults = std::make_shared<WriteFaults>();
    faults->FailAt(WriteFaults::Call::Remove, 2);
    files.InjectFaults(faults);
    const RemovalOutcome outcome = RemoveMaildirMessages(files, "C:\\Mail\\", removals);
    EXPECT_EQ(outcome.left, std::vector<MaildirRemoval>{removals[1]});
    EXPECT_FALSE(Exists(0));
    EXPECT_TRUE(Exists(4));
  }
  auto faults = std::make_shared<WriteFaults>();
  faults->FailAt(WriteFaults::Call::Sync, 1);
  files.InjectFaults(faults);
  const RemovalOutcome outcome = RemoveMaildirMessages(files, "C:\\Mail\\", removals);
  EXPECT_FALSE(Exists(4));
  EXPECT_EQ(outcome.left.size(), 2u);
}

// A join into C:\SAVED.TXT (two mails and their index) of 300 bytes.
class StoppedJoin : public testing::ScratchDriveTest {
 protected:
  void SetUp() override {
    scratch.WriteFile("SAVED.TXT", kOld);
    scratch.WriteFile("SAVED.T_X", OldIndex());
    join = {"C:\\SAVED.TXT",
            "C:\\SAVED.T_X",
            static_cast<int64_t>(kOld.size()),
            static_cast<int64_t>(OldIndex().size()),
            OldIndex().substr(0, 80),
            static_cast<int64_t>(kOld.size()) + 300};
  }
  static std::string OldIndex() {
    return testing::Header("* " + std::to_string(kOld.size()) +
                           " News/Mail in File C:\\SAVED.TXT") +
           testing::Record(1, "-.-", 1, 11);
  }
  // The target as the join leaves it after `bytes` of its 300, with or without its commit.
  void Join(size_t bytes, bool committed) {
    scratch.WriteFile("SAVED.TXT", kOld + std::string(bytes, 'j'));
    std::string index =
        OldIndex() + testing::Record(static_cast<int64_t>(kOld.size()) + 1, "-.-", 2, 12);
    if (committed)
      index.replace(0, 80, FixedField("* " + std::to_string(join.newSize + 1) + " News/Mail", 80));
    scratch.WriteFile("SAVED.T_X", index);
  }
  inline static const std::string kOld = testing::NewsMail(11);
  JoinRecord join;
};

TEST_F(StoppedJoin, WhatTheTargetShowsTellsWhetherTheJoinIsFinishedOrUndone) {
  struct Case {
    const char* what;
    size_t bytes;
    bool committed;
    JoinState state;
    bool cutBack;
  };
  for (const Case& c : {
           Case{"stopped before a byte was appended", 0, false, JoinState::Undone, true},
           Case{"stopped in the middle", 120, false, JoinState::Undone, true},
           Case{"appended, not committed", 300, false, JoinState::Undone, true},
           Case{"committed", 300, true, JoinState::Done, false},
           Case{"grown beyond the join since", 400, false, JoinState::Changed, false},
       }) {
    Join(c.bytes, c.committed);
    const std::string target = scratch.ReadFile("SAVED.TXT");
    EXPECT_EQ(SettleJoin(files, join), c.state) << c.what;
    EXPECT_EQ(scratch.ReadFile("SAVED.TXT"), c.cutBack ? kOld : target) << c.what;
    if (c.cutBack) {
      EXPECT_EQ(scratch.ReadFile("SAVED.T_X"), OldIndex()) << c.what;
    }
    EXPECT_FALSE(scratch.Exists("SAVED.TXT.lock")) << c.what;
  }
}

TEST_F(StoppedJoin, ATargetTheJoinMadeGoesAgainAndOneLockedWaits) {
  join.oldSize = join.oldIndexLength = -1;
  join.oldHeader.clear();
  scratch.WriteFile("SAVED.TXT", std::string(100, 'j'));
  scratch.WriteFile("SAVED.T_X", std::string(80, ' ') + "\r\n");
  scratch.WriteFile("SAVED.TXT.lock", std::to_string(getppid()) + "\n");  // a live process's
  EXPECT_EQ(SettleJoin(files, join), JoinState::Busy);
  EXPECT_TRUE(scratch.Exists("SAVED.TXT"));
  // The lock the stopped run left names a process that is gone: taken over at once.
  scratch.WriteFile("SAVED.TXT.lock", std::to_string(testing::EndedProcess()) + "\n");
  EXPECT_EQ(SettleJoin(files, join), JoinState::Undone);
  EXPECT_FALSE(scratch.Exists("SAVED.TXT"));
  EXPECT_FALSE(scratch.Exists("SAVED.T_X"));
}

}  // namespace
}  // namespace tolvar
